#pragma once

#include "model/CFLAttrJobTemplate.h"

// The template side of a page: the page's file and thumbnail paths in their
// template form (relative, stored form, ".PTF" folder and ".TLX" file), and
// the page template's file named with ".TLX".
class CFLAttrPageTemplate : public CFLAttrJobTemplate {
public:
    // ".TLX"; the 8-bit form and the template file path follow it.
    bool GetFileExtensionW(std::u16string* out) const override;

    bool SetXmlFilePath(const CFLString& path);
    bool SetThumbFilePath(const CFLString& path);
    // In the system code page; false when a conversion fails.
    bool GetXmlFilePath(std::string* out) const;
    bool GetThumbFilePath(std::string* out) const;

private:
    CFLString xmlFilePath_;
    CFLString thumbFilePath_;
};
