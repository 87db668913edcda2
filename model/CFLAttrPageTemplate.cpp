/*
 * Keeps a page template's two paths just as they are given and converts them to multi-byte text
 * only on reading, so a failed conversion shows in the getters, not in the setters.
 */
#include "model/CFLAttrPageTemplate.h"

bool CFLAttrPageTemplate::GetFileExtensionW(std::u16string* out) const
{
    if (!out)
        return false;
    *out = u".TLX";
    return true;
}

bool CFLAttrPageTemplate::SetXmlFilePath(const CFLString& path)
{
    xmlFilePath_ = path;
    return true;
}

bool CFLAttrPageTemplate::SetThumbFilePath(const CFLString& path)
{
    thumbFilePath_ = path;
    return true;
}

bool CFLAttrPageTemplate::GetXmlFilePath(std::string* out) const
{
    return out && xmlFilePath_.ToMultiByte(out);
}

bool CFLAttrPageTemplate::GetThumbFilePath(std::string* out) const
{
    return out && thumbFilePath_.ToMultiByte(out);
}
