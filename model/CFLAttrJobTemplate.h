#pragma once

#include "common/CFLString.h"
#include "model/records/BgInfo.h"
#include "model/records/JobPaperInfo.h"

#include <string>

// What a job shares with a template: customer, comment, name, the template's
// container folder, paper and background, and a value the job store carries.
// Also the base of the page template attributes, which name their file
// differently.
//
// `path` is a native folder path (a set template's folder ends in ".STF");
// `name` is derived from it. The template file is `path` joined with `name`
// and the file extension.
class CFLAttrJobTemplate {
public:
    // The picture of a page that a page's or a template's folder keeps.
    static constexpr const char* kPageThumbnailName = "pageThumbnail.jpg";

    CFLAttrJobTemplate() = default;
    CFLAttrJobTemplate(const CFLAttrJobTemplate&) = default;
    CFLAttrJobTemplate& operator=(const CFLAttrJobTemplate&) = default;
    virtual ~CFLAttrJobTemplate() = default;

    // The template file: Tpl/Wedding.STF gives Tpl/Wedding.STF/Wedding.TOF.
    // False without a path or when a conversion fails.
    virtual bool GetTemplateFilePath(std::string* out) const;
    // ".TOF" here; page templates ".TLX".
    virtual bool GetFileExtensionW(std::u16string* out) const;
    virtual bool GetFileExtension(std::string* out) const;
    virtual bool GetPaperSize(JobPaperInfo* out) const;
    virtual bool SetPaperSize(const JobPaperInfo& paper);
    virtual bool GetBackground(BgInfo* out) const;
    virtual bool SetBackground(const BgInfo& background);
    // The meaning belongs to the job store; it is only carried here.
    virtual int GetTemplateValue() const;
    virtual bool SetTemplateValue(int value);

    // The fields in the system code page; false when a conversion fails.
    bool GetPath(std::string* out) const;
    bool GetName(std::string* out) const;
    bool GetCustomerName(std::string* out) const;
    bool GetComment(std::string* out) const;

    // Sets the path and takes the name from its last element without the
    // extension. The path is set in any case; false (and an empty name) when
    // the name cannot be taken from it.
    bool SetPath(const CFLString& path);
    // The name as a template file gives it, whatever the path says.
    void SetName(const CFLString& text) { name_ = text; }
    void SetCustomerName(const CFLString& text) { customerName_ = text; }
    void SetComment(const CFLString& text) { comment_ = text; }

    // The folder that holds `path`; false when there is none.
    bool GetParentFolder(std::string* out) const;
    // `path` joined with kPageThumbnailName; false without a path.
    bool GetPageThumbnailPath(std::string* out) const;

private:
    CFLString customerName_;
    CFLString comment_;
    CFLString name_;
    CFLString path_;
    JobPaperInfo paper_;
    BgInfo background_;
    int templateValue_ = 0;
};
