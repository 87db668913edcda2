/*
 * Turns an image information file into records, all or none. ReadInto stores the caller's header
 * and starts the parse; MakeItemFromDomTree then reads the root values and builds each record
 * through ReadRecord and its helpers. The first value that fails ends the reading, and check_
 * holds the reason for GetProblem. The path form given at construction decides how names are
 * treated: absolute ones are converted, relative ones must stay inside the folder.
 */
#include "library/database/CFLXMLImageInfoReader.h"

#include "common/StoredPath.h"
#include "library/database/HeldFolderPath.h"
#include "storage/xml/XMLHelpers.h"

#include <xercesc/dom/DOMElement.hpp>

#include <memory>

namespace {

// The remainder keeps the sign, so a rotation of 450 comes in as 90 and -450 as -90; the range is
// -359 to 359.
constexpr int kDegreesPerTurn = 360;

// The text of the first child of that name into a summary field; the field
// stays as it was when there is none.
template <std::size_t N>
void ReadTextField(const xercesc::DOMElement* element, const char* name, char (&field)[N])
{
    std::string text;
    if (ReadXMLChildText(element, name, &text))
        CopyToTextField(field, text);
}

}  // namespace

CFLXMLImageInfoReader::CFLXMLImageInfoReader(const char* fileName, ImageInfoPathForm form)
    : CXMLReader(fileName, true)
    , form_(form)
{
}

bool CFLXMLImageInfoReader::ReadInto(ImageInfoDBHeader* header)
{
    if (!header || !header->records)
        return false;
    header_ = header;
    return check_.Finish(Read());
}

int CFLXMLImageInfoReader::MakeItemFromDomTree(xercesc::DOMElement* root)
{
    if (!header_)
        return -1;
    // The root values go straight into the caller's header, so a file refused further on may
    // already have changed them. Only the records are held back until the end.
    ReadXMLAttributeText(root, "corp", &header_->corp);
    ReadXMLAttributeText(root, "version", &header_->version);
    // The image file count is checked only when present, since not every image information file
    // has it; the folder database's writer adds it.
    if (!check_.ReadAttributeInt(root, "sortCondition", &header_->sortCondition) ||
        (HasXMLAttribute(root, "numOfSrcImgFiles") &&
         !check_.ReadAttributeCount(root, "numOfSrcImgFiles", &header_->numOfSrcImgFiles)))
        return -1;
    const std::vector<xercesc::DOMElement*> elements = FindXMLDescendantElements(root, "imageInfo");
    // Checked before memory is reserved or a record is built, so an oversized file is turned away
    // early.
    if (elements.size() > static_cast<std::size_t>(kMaxRecords)) {
        check_.Refuse("it holds " + std::to_string(elements.size()) + " records, more than " +
                      std::to_string(kMaxRecords));
        return -1;
    }
    std::vector<std::unique_ptr<ImageInfoRecord>> records;
    records.reserve(elements.size());
    for (const xercesc::DOMElement* element : elements) {
        auto record = std::make_unique<ImageInfoRecord>(false);
        if (!ReadRecord(element, record.get()))
            return -1;
        records.push_back(std::move(record));
    }
    // Reached only when every record was read, so a refused file adds nothing to the caller's
    // vector.
    for (auto& record : records)
        header_->records->push_back(std::move(record));
    return 0;
}

bool CFLXMLImageInfoReader::ReadRecord(const xercesc::DOMElement* element, ImageInfoRecord* record)
{
    ReadXMLAttributeText(element, "id", &record->id);
    if (!check_.ReadAttributeCount(element, "occupied", &record->useCount) ||
        !check_.ReadAttributeInt(element, "rotate", &record->rotation))
        return false;
    // The same turn, so that adding to it later cannot overflow.
    record->rotation %= kDegreesPerTurn;
    if (!ReadPath(element, "imageThumbnailPath", &record->thumbnailPath) ||
        !ReadPath(element, "imageEditThumbnailPath", &record->editThumbnailPath) ||
        !ReadPath(element, "imageOriginalPath", &record->originalPath))
        return false;
    ReadXMLChildText(element, "imageDisplayName", &record->displayName);
    return ReadGroupIds(element, record) && ReadExifInfo(element, &record->fileInfo);
}

// In the absolute form any text is accepted and converted from its stored form. In the relative
// form an empty name passes, as a record may lack a file, but any other must be a stored relative
// path.
bool CFLXMLImageInfoReader::ReadPath(const xercesc::DOMElement* element, const char* name, std::string* out)
{
    ReadXMLChildText(element, name, out);
    if (form_ == ImageInfoPathForm::kAbsolute) {
        *out = HeldFolderPath::FromStored(*out);
        return true;
    }
    if (out->empty() || IsStoredRelativePath(*out))
        return true;
    // Quotes at most the first 80 bytes of the name, so that a very long one does not swell the
    // message.
    return check_.Refuse(std::string(name) + " \"" + out->substr(0, 80) +
                         "\" is not a name inside the database's folder");
}

bool CFLXMLImageInfoReader::ReadGroupIds(const xercesc::DOMElement* element, ImageInfoRecord* record)
{
    const xercesc::DOMElement* list = FindXMLChildElement(element, "imageGroupIds");
    // A record without the list belongs to no group, which is valid.
    if (!list)
        return true;
    const std::vector<xercesc::DOMElement*> ids = FindXMLChildElements(list, "id");
    if (ids.size() > static_cast<std::size_t>(kMaxGroupIds))
        return check_.Refuse("a record lists " + std::to_string(ids.size()) + " group ids, more than " +
                             std::to_string(kMaxGroupIds));
    for (const xercesc::DOMElement* id : ids) {
        std::string text;
        ReadXMLElementText(id, &text);
        // An empty element is skipped, though it counted towards the limit above. Repeated ids are
        // kept as they are listed.
        if (text.empty())
            continue;
        int value = 0;
        if (!check_.ReadInt(text, "a group id", &value))
            return false;
        record->groupIds.push_back(value);
    }
    return true;
}

bool CFLXMLImageInfoReader::ReadExifInfo(const xercesc::DOMElement* element, ImageFileInfo* info)
{
    const xercesc::DOMElement* exifInfo = FindXMLChildElement(element, "exifInfo");
    if (!exifInfo)
        return true;
    EXIF_SUMMARY_INFO& summary = info->summary;
    ReadTextField(exifInfo, "filepath", summary.fileName);
    ReadTextField(exifInfo, "imageType", summary.sizeTypeName);
    ReadTextField(exifInfo, "dateTimeOriginal", summary.dateTimeOriginal);
    ReadTextField(exifInfo, "make", summary.make);
    ReadTextField(exifInfo, "exifVer", summary.exifVersionText);
    // Both start from the present values, so one that ReadChildInt does not set goes back
    // unchanged. The size passes through a signed int: 3000000000 stands in the file as
    // -1294967296 and the cast below restores it.
    int fileSize = static_cast<int>(info->fileSize);
    int colorSpace = summary.colorSpace;
    if (!ReadFileTime(exifInfo, info) || !check_.ReadChildInt(exifInfo, "fileSize", &fileSize) ||
        !ReadImageSize(exifInfo, &summary) || !check_.ReadChildInt(exifInfo, "colorSpace", &colorSpace))
        return false;
    // Written signed: a size of 2 GB or more comes back to the same bits.
    info->fileSize = static_cast<std::uint32_t>(fileSize);
    summary.colorSpace = static_cast<std::uint16_t>(colorSpace);
    return true;
}

bool CFLXMLImageInfoReader::ReadFileTime(const xercesc::DOMElement* exifInfo, ImageFileInfo* info)
{
    const xercesc::DOMElement* fileTime = FindXMLChildElement(exifInfo, "fileTime");
    if (!fileTime)
        return true;
    // Read into locals and stored only when both halves succeed, so the time is never made of one
    // new half and one old.
    int high = info->fileTimeHigh;
    int low = info->fileTimeLow;
    if (!check_.ReadChildInt(fileTime, "highDateTime", &high) ||
        !check_.ReadChildInt(fileTime, "lowDateTime", &low))
        return false;
    info->fileTimeHigh = high;
    info->fileTimeLow = low;
    return true;
}

bool CFLXMLImageInfoReader::ReadImageSize(const xercesc::DOMElement* exifInfo, EXIF_SUMMARY_INFO* summary)
{
    const xercesc::DOMElement* imageSize = FindXMLChildElement(exifInfo, "imageSize");
    if (!imageSize)
        return true;
    if (!check_.ReadChildInt(imageSize, "imageWidth", &summary->width) ||
        !check_.ReadChildInt(imageSize, "imageHeight", &summary->height))
        return false;
    // Tested after both sides are read, so the message can name the pair: -1 x 600 is refused,
    // while 0 x 0 passes. The values are already in the summary by then, but a refusal discards
    // the whole record.
    if (summary->width < 0 || summary->height < 0)
        return check_.Refuse("the image size " + std::to_string(summary->width) + " x " +
                             std::to_string(summary->height) + " is negative");
    return true;
}
