/*
 * Keeps one page's attributes and translates its stored paths between job and template form. A
 * path accepted by SetXmlFilePath or SetThumbFilePath is stored as given, and a swapped version
 * goes to the template side; the job-form getters work from the stored path. Setting the
 * background, a text or a path also marks the page as changed, unless it is unreadable. The
 * background picture is a cache inside the background record, filled and released without marking
 * a change.
 */
#include "model/CFLAttrPage.h"

#include "common/OptionalText.h"
#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "model/ModelLog.h"
#include "model/items/ItemImaging.h"

#include <span>

namespace {

struct FormSwap {
    const char16_t* from;
    const char16_t* to;
};

constexpr FormSwap kJobToTemplate[] = {{u".JPF", u".PTF"}, {u".JLX", u".TLX"}};
constexpr FormSwap kTemplateToJob[] = {{u".PTF", u".JPF"}, {u".TLX", u".JLX"}};

// Every occurrence of each extension replaced, case-sensitively.
CFLString SwapForm(const std::string& path, std::span<const FormSwap> swaps)
{
    CFLString text(path.c_str());
    for (const FormSwap& swap : swaps)
        text.Replace(swap.from, swap.to);
    return text;
}

}  // namespace

CFLAttrPage::CFLAttrPage(const CFLAttrPage& other)
    : comment_(other.comment_),
      customerName_(other.customerName_),
      numOfFrames_(other.numOfFrames_),
      checked_(other.checked_)
{
    // The setters are used rather than plain copies so that the template side receives its paths.
    // A missing background is refused as NULL and stays unset. The copy starts out changed and
    // readable through the member defaults.
    SetBackground(other.background_.get());
    if (other.xmlFilePath_)
        SetXmlFilePath(other.xmlFilePath_->c_str());
    if (other.thumbFilePath_)
        SetThumbFilePath(other.thumbFilePath_->c_str());
}

bool CFLAttrPage::SetBackground(const BgInfo* value)
{
    if (!value)
        return false;
    background_ = std::make_unique<BgInfo>(*value);
    MarkChanged();
    return true;
}

const char* CFLAttrPage::GetComment() const
{
    return TextOrNull(comment_);
}

const char* CFLAttrPage::GetCustomerName() const
{
    return TextOrNull(customerName_);
}

const char* CFLAttrPage::GetXmlFilePath() const
{
    return TextOrNull(xmlFilePath_);
}

const char* CFLAttrPage::GetThumbFilePath() const
{
    return TextOrNull(thumbFilePath_);
}

bool CFLAttrPage::SetComment(const char* text)
{
    MarkChanged();
    return StoreText(comment_, text);
}

bool CFLAttrPage::SetCustomerName(const char* text)
{
    MarkChanged();
    return StoreText(customerName_, text);
}

bool CFLAttrPage::SetXmlFilePath(const char* path)
{
    if (!path || !IsStoredRelativePath(path))
        return false;
    xmlFilePath_ = path;
    MarkChanged();
    // The answer is the template side's; by now the job path is already stored and the page
    // marked.
    return templateAttr_.SetXmlFilePath(SwapForm(*xmlFilePath_, kJobToTemplate));
}

bool CFLAttrPage::SetThumbFilePath(const char* path)
{
    if (!path || !IsStoredRelativePath(path))
        return false;
    thumbFilePath_ = path;
    MarkChanged();
    return templateAttr_.SetThumbFilePath(SwapForm(*thumbFilePath_, kJobToTemplate));
}

bool CFLAttrPage::GetJobXmlFilePath(std::string* out) const
{
    if (!out || !xmlFilePath_)
        return false;
    const std::size_t split = xmlFilePath_->find_last_of("\\/");
    // Refused are a path without a separator, one whose only separator comes first, and one that
    // ends in a separator.
    if (split == std::string::npos || split == 0 || split + 1 == xmlFilePath_->size())
        return false;
    std::string folder = xmlFilePath_->substr(0, split);
    std::string file = xmlFilePath_->substr(split + 1);
    // Only the last folder's name is searched for an extension, so a dot in a folder further up
    // does not count.
    const std::size_t folderName = folder.find_last_of("\\/");
    std::string extension =
        GetExtensionPartStd(folderName == std::string::npos ? folder : folder.substr(folderName + 1));
    if (extension == ".JPF") {
        *out = *xmlFilePath_;
        return true;
    }
    // Tpl\Page1.PTF loses the 4 characters of .PTF and becomes Tpl\Page1; the separator found at
    // `split` is put back as it was stored.
    folder.resize(folder.size() - extension.size());
    if (!RemoveExtension(file))
        return false;
    *out = folder + ".JPF" + (*xmlFilePath_)[split] + file + ".JLX";
    return true;
}

bool CFLAttrPage::GetJobThumbFilePath(std::string* out) const
{
    return out && thumbFilePath_ && SwapForm(*thumbFilePath_, kTemplateToJob).ToMultiByte(out);
}

bool CFLAttrPage::LoadBackgroundBitmap(const char* jobFolder)
{
    if (!background_)
        return false;
    if (background_->image || background_->bgType != kBgImage)
        return true;
    std::string path = background_->imgPath;
    // StoredPathToNative is reached only for a relative path with a job folder given; it puts the
    // native path into `path`.
    if (IsRelativePathStd(path)
        && (!jobFolder || !*jobFolder || !StoredPathToNative(jobFolder, background_->imgPath.c_str(), &path))) {
        qCWarning(lcModel) << "background image" << background_->imgPath.c_str() << "is not inside the job folder";
        return false;
    }
    ItemImaging* imaging = ItemImaging::Get();
    if (!imaging) {
        qCWarning(lcModel) << "background image" << path.c_str() << "cannot be loaded without imaging";
        return false;
    }
    // The image is drawn as it is: background images are not colour managed.
    std::shared_ptr<gfx::Bitmap> image = imaging->LoadBitmapColorManaged(path, false);
    if (!image) {
        qCWarning(lcModel) << "background image" << path.c_str() << "cannot be loaded";
        return false;
    }
    // From now on the check for a loaded image above answers at once, until
    // ReleaseBackgroundBitmap empties the cache.
    background_->image = std::move(image);
    return true;
}

bool CFLAttrPage::ReleaseBackgroundBitmap()
{
    if (background_)
        background_->ReleaseImage();
    return true;
}
