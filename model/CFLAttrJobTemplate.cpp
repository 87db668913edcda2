/*
 * Carries the details a job shares with a template and builds the template's file paths from a
 * folder path and a name. SetPath stores the folder and derives the name from it, overwriting what
 * SetName gave, so SetPath has to come first when both are used. The methods that build paths trim
 * and convert the stored folder through PathText on each call.
 */
#include "model/CFLAttrJobTemplate.h"

#include "common/PathStrings.h"

#include <utility>

namespace {

// The path's text with trailing separators dropped, so that the last
// element of "Tpl/Wedding.STF/" is the folder's name.
bool PathText(const CFLString& path, std::string* out)
{
    std::string text;
    if (path.IsEmpty() || !path.ToMultiByte(&text))
        return false;
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    *out = std::move(text);
    return true;
}

}  // namespace

bool CFLAttrJobTemplate::GetTemplateFilePath(std::string* out) const
{
    std::u16string extension;
    std::string folder;
    std::string fileName;
    // The extension comes through a virtual call, so a derived class gets its own file name from
    // this same code. Name and extension are joined before the conversion.
    if (!out || !PathText(path_, &folder) || !GetFileExtensionW(&extension)
        || !CFLString(name_.Text() + extension).ToMultiByte(&fileName))
        return false;
    return JoinPathStd(out, folder, fileName);
}

bool CFLAttrJobTemplate::GetFileExtensionW(std::u16string* out) const
{
    if (!out)
        return false;
    *out = u".TOF";
    return true;
}

bool CFLAttrJobTemplate::GetFileExtension(std::string* out) const
{
    std::u16string extension;
    return out && GetFileExtensionW(&extension) && CFLString(extension).ToMultiByte(out);
}

bool CFLAttrJobTemplate::GetPaperSize(JobPaperInfo* out) const
{
    if (!out)
        return false;
    *out = paper_;
    return true;
}

bool CFLAttrJobTemplate::SetPaperSize(const JobPaperInfo& value)
{
    paper_ = value;
    return true;
}

bool CFLAttrJobTemplate::GetBackground(BgInfo* out) const
{
    if (!out)
        return false;
    *out = background_;
    return true;
}

bool CFLAttrJobTemplate::SetBackground(const BgInfo& value)
{
    background_ = value;
    return true;
}

int CFLAttrJobTemplate::GetTemplateValue() const
{
    return templateValue_;
}

bool CFLAttrJobTemplate::SetTemplateValue(int value)
{
    templateValue_ = value;
    return true;
}

bool CFLAttrJobTemplate::GetPath(std::string* out) const
{
    return out && path_.ToMultiByte(out);
}

bool CFLAttrJobTemplate::GetName(std::string* out) const
{
    return out && name_.ToMultiByte(out);
}

bool CFLAttrJobTemplate::GetCustomerName(std::string* out) const
{
    return out && customerName_.ToMultiByte(out);
}

bool CFLAttrJobTemplate::GetComment(std::string* out) const
{
    return out && comment_.ToMultiByte(out);
}

bool CFLAttrJobTemplate::SetPath(const CFLString& value)
{
    path_ = value;
    // Cleared before the checks, so a path that gives no name does not keep the previous one.
    name_ = CFLString();
    std::string text;
    if (!PathText(path_, &text))
        return false;
    std::string element = GetFileNamePartStd(text);
    // Tpl/Wedding.STF/ is trimmed, cut to Wedding.STF and stored as Wedding; a path of just "/"
    // survives the trimming and is refused here.
    if (!RemoveExtension(element) || element.empty() || element == "/")
        return false;
    name_ = CFLString(element.c_str());
    return true;
}

bool CFLAttrJobTemplate::GetParentFolder(std::string* out) const
{
    std::string folder;
    // Trimmed first so that RemoveFileSpec takes off the folder name and not just a trailing
    // separator: Tpl/Wedding.STF/ gives Tpl.
    if (!out || !PathText(path_, &folder) || IsRootPathStd(folder) || !RemoveFileSpec(folder)
        || folder.empty())
        return false;
    *out = std::move(folder);
    return true;
}

bool CFLAttrJobTemplate::GetPageThumbnailPath(std::string* out) const
{
    std::string folder;
    return out && PathText(path_, &folder) && JoinPathStd(out, folder, kPageThumbnailName);
}
