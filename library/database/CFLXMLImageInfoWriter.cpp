#include "library/database/CFLXMLImageInfoWriter.h"

#include "common/StoredPath.h"
#include "library/LibraryLog.h"
#include "platform/files/ReplacingFile.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <cstring>
#include <new>

namespace {

constexpr int kIndent = 2;

// A summary text field up to its NUL (or its end, should it have none).
template <std::size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void MakeText(QXmlStreamWriter& out, const char* tag, const std::string& text)
{
    if (text.empty())
        out.writeEmptyElement(QLatin1String(tag));
    else
        out.writeTextElement(QLatin1String(tag), Text(text));
}

void MakeTextIfAny(QXmlStreamWriter& out, const char* tag, const std::string& text)
{
    if (!text.empty())
        out.writeTextElement(QLatin1String(tag), Text(text));
}

void MakeInt(QXmlStreamWriter& out, const char* tag, long long value)
{
    out.writeTextElement(QLatin1String(tag), QString::number(value));
}

}  // namespace

CFLXMLImageInfoWriter::CFLXMLImageInfoWriter(const char* fileName, const char*)
    : fileName_(fileName ? fileName : "")
{
}

CFLXMLImageInfoWriter::~CFLXMLImageInfoWriter() = default;

bool CFLXMLImageInfoWriter::Write(const std::vector<std::unique_ptr<ImageInfoRecord>>& records, int sortCondition)
{
    if (fileName_.empty())
        return false;
    sortCondition_ = sortCondition;
    platform::ReplacingFile file(fileName_);
    try {
        if (file.WritePath().empty() || !WriteInto(file.WritePath(), records))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!file.Commit()) {
        qCWarning(lcLibrary) << "An image information file cannot be put in place:" << fileName_.c_str();
        return false;
    }
    return true;
}

bool CFLXMLImageInfoWriter::WriteInto(const std::string& path,
                                      const std::vector<std::unique_ptr<ImageInfoRecord>>& records)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QXmlStreamWriter out(&file);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(kIndent);
    out.writeStartDocument();
    out.writeStartElement(QStringLiteral("imageInfoDB"));
    MakeRootAttributes(out);
    for (const auto& record : records) {
        // A record without an id could not be found again.
        if (record && !record->id.empty())
            MakeRecord(out, *record);
    }
    out.writeEndElement();
    out.writeEndDocument();
    file.close();
    return !out.hasError() && file.error() == QFileDevice::NoError;
}

void CFLXMLImageInfoWriter::MakeRootAttributes(QXmlStreamWriter& out)
{
    out.writeAttribute(QStringLiteral("corp"), QStringLiteral("Orbeck Corp"));
    out.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    out.writeAttribute(QStringLiteral("sortCondition"), QString::number(sortCondition_));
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

void CFLXMLImageInfoWriter::MakeRecord(QXmlStreamWriter& out, const ImageInfoRecord& record)
{
    out.writeStartElement(QStringLiteral("imageInfo"));
    out.writeAttribute(QStringLiteral("id"), Text(record.id));
    out.writeAttribute(QStringLiteral("occupied"), QString::number(record.useCount));
    out.writeAttribute(QStringLiteral("rotate"), QString::number(record.rotation));
    MakeText(out, "imageThumbnailPath", MakeStoredPath(record.thumbnailPath));
    MakeText(out, "imageEditThumbnailPath", MakeStoredPath(record.editThumbnailPath));
    MakeText(out, "imageOriginalPath", MakeStoredPath(record.originalPath));
    MakeText(out, "imageDisplayName", record.displayName);
    MakeExifInfo(out, record.fileInfo);
    if (!record.groupIds.empty()) {
        out.writeStartElement(QStringLiteral("imageGroupIds"));
        for (const int id : record.groupIds)
            MakeInt(out, "id", id);
        out.writeEndElement();
    }
    out.writeEndElement();
}

void CFLXMLImageInfoWriter::MakeExifInfo(QXmlStreamWriter& out, const ImageFileInfo& info)
{
    const EXIF_SUMMARY_INFO& summary = info.summary;
    out.writeStartElement(QStringLiteral("exifInfo"));
    MakeTextIfAny(out, "filepath", FieldText(summary.fileName));
    out.writeStartElement(QStringLiteral("fileTime"));
    MakeInt(out, "highDateTime", info.fileTimeHigh);
    MakeInt(out, "lowDateTime", info.fileTimeLow);
    out.writeEndElement();
    MakeTextIfAny(out, "imageType", FieldText(summary.sizeTypeName));
    // Written signed, as the reader takes it back.
    if (info.fileSize != 0)
        MakeInt(out, "fileSize", static_cast<std::int32_t>(info.fileSize));
    if (summary.width != 0 || summary.height != 0) {
        out.writeStartElement(QStringLiteral("imageSize"));
        MakeInt(out, "imageWidth", summary.width);
        MakeInt(out, "imageHeight", summary.height);
        out.writeEndElement();
    }
    MakeTextIfAny(out, "dateTimeOriginal", FieldText(summary.dateTimeOriginal));
    MakeTextIfAny(out, "make", FieldText(summary.make));
    MakeTextIfAny(out, "exifVer", FieldText(summary.exifVersionText));
    MakeInt(out, "colorSpace", summary.colorSpace);
    out.writeEndElement();
}
