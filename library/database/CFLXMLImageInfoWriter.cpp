#include "library/database/CFLXMLImageInfoWriter.h"

#include "common/StoredPath.h"
#include "library/LibraryLog.h"
#include "storage/xml/XMLHelpers.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <cstring>

namespace {

// A summary text field up to its NUL (or its end, should it have none).
template <std::size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

void MakeTextIfAny(xercesc::DOMDocument* document, xercesc::DOMElement* parent, const char* tag,
                   const std::string& text)
{
    if (!text.empty())
        CreateXMLChildElement(document, parent, tag, text);
}

}  // namespace

CFLXMLImageInfoWriter::CFLXMLImageInfoWriter(const char* fileName, const char* encoding)
    : CXMLWriter(fileName, encoding)
{
}

CFLXMLImageInfoWriter::~CFLXMLImageInfoWriter() = default;

bool CFLXMLImageInfoWriter::Write(const std::vector<std::unique_ptr<ImageInfoRecord>>& records,
                                  int sortCondition)
{
    records_ = &records;
    sortCondition_ = sortCondition;
    const bool written = CXMLWriter::Write() == kWriteOk;
    records_ = nullptr;
    return written;
}

xercesc::DOMDocument* CFLXMLImageInfoWriter::MakeDocument(xercesc::DOMImplementation* implementation)
{
    xercesc::DOMDocument* document = CreateDocument(implementation, "imageInfoDB");
    if (!document || !records_)
        return document;
    xercesc::DOMElement* root = document->getDocumentElement();
    MakeRootAttributes(root);
    for (const auto& record : *records_) {
        // A record without an id could not be found again.
        if (record && !record->id.empty())
            MakeRecord(document, root, *record);
    }
    return document;
}

void CFLXMLImageInfoWriter::MakeRootAttributes(xercesc::DOMElement* root)
{
    SetXMLAttributeText(root, "corp", "Orbeck Corp");
    SetXMLAttributeText(root, "version", "2.0");
    SetXMLAttributeInt(root, "sortCondition", sortCondition_);
}

std::string CFLXMLImageInfoWriter::MakeStoredPath(const std::string& name) const
{
    std::string stored;
    if (name.empty() || RelativeToStoredPath(name, &stored))
        return stored;
    // The reader would refuse the whole file for it.
    qCWarning(lcLibrary) << "A job image's file name outside its folder is not stored:" << name.c_str();
    return {};
}

void CFLXMLImageInfoWriter::MakeRecord(xercesc::DOMDocument* document, xercesc::DOMElement* root,
                                       const ImageInfoRecord& record)
{
    xercesc::DOMElement* element = CreateXMLChildElement(document, root, "imageInfo", nullptr);
    SetXMLAttributeText(element, "id", record.id);
    SetXMLAttributeInt(element, "occupied", record.useCount);
    SetXMLAttributeInt(element, "rotate", record.rotation);
    CreateXMLChildElement(document, element, "imageThumbnailPath", MakeStoredPath(record.thumbnailPath));
    CreateXMLChildElement(document, element, "imageEditThumbnailPath", MakeStoredPath(record.editThumbnailPath));
    CreateXMLChildElement(document, element, "imageOriginalPath", MakeStoredPath(record.originalPath));
    CreateXMLChildElement(document, element, "imageDisplayName", record.displayName);
    MakeExifInfo(document, element, record.fileInfo);
    MakeGroupIds(document, element, record);
}

void CFLXMLImageInfoWriter::MakeExifInfo(xercesc::DOMDocument* document, xercesc::DOMElement* parent,
                                         const ImageFileInfo& info)
{
    const EXIF_SUMMARY_INFO& summary = info.summary;
    xercesc::DOMElement* exifInfo = CreateXMLChildElement(document, parent, "exifInfo", nullptr);
    MakeTextIfAny(document, exifInfo, "filepath", FieldText(summary.fileName));
    MakeFileTime(document, exifInfo, info);
    MakeTextIfAny(document, exifInfo, "imageType", FieldText(summary.sizeTypeName));
    if (info.fileSize != 0)
        CreateXMLChildElementInt(document, exifInfo, "fileSize", static_cast<std::int32_t>(info.fileSize));
    MakeImageSize(document, exifInfo, summary);
    MakeTextIfAny(document, exifInfo, "dateTimeOriginal", FieldText(summary.dateTimeOriginal));
    MakeTextIfAny(document, exifInfo, "make", FieldText(summary.make));
    MakeTextIfAny(document, exifInfo, "exifVer", FieldText(summary.exifVersionText));
    CreateXMLChildElementInt(document, exifInfo, "colorSpace", summary.colorSpace);
}

void CFLXMLImageInfoWriter::MakeFileTime(xercesc::DOMDocument* document, xercesc::DOMElement* parent,
                                         const ImageFileInfo& info)
{
    xercesc::DOMElement* fileTime = CreateXMLChildElement(document, parent, "fileTime", nullptr);
    CreateXMLChildElementInt(document, fileTime, "highDateTime", info.fileTimeHigh);
    CreateXMLChildElementInt(document, fileTime, "lowDateTime", info.fileTimeLow);
}

void CFLXMLImageInfoWriter::MakeImageSize(xercesc::DOMDocument* document, xercesc::DOMElement* parent,
                                          const EXIF_SUMMARY_INFO& summary)
{
    if (summary.width == 0 && summary.height == 0)
        return;
    xercesc::DOMElement* imageSize = CreateXMLChildElement(document, parent, "imageSize", nullptr);
    CreateXMLChildElementInt(document, imageSize, "imageWidth", summary.width);
    CreateXMLChildElementInt(document, imageSize, "imageHeight", summary.height);
}

void CFLXMLImageInfoWriter::MakeGroupIds(xercesc::DOMDocument* document, xercesc::DOMElement* parent,
                                         const ImageInfoRecord& record)
{
    if (record.groupIds.empty())
        return;
    xercesc::DOMElement* list = CreateXMLChildElement(document, parent, "imageGroupIds", nullptr);
    for (const int id : record.groupIds)
        CreateXMLChildElementInt(document, list, "id", id);
}
