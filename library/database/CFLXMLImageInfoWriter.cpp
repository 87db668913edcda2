#include "library/database/CFLXMLImageInfoWriter.h"

#include "common/StoredPath.h"
#include "library/LibraryLog.h"
#include "platform/files/ReplacingFile.h"
#include "platform/files/WriteBehindFile.h"
#include "storage/xml/ParallelTextBlocks.h"
#include "storage/xml/XmlStreamWriterCalls.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <cstring>
#include <new>
#include <string_view>

namespace {

constexpr int kIndent = 2;

// About 750 KB of text: a photo list of a few thousand photos is made in
// blocks on two threads, a shorter one on the saving thread alone.
constexpr std::size_t kRecordsPerBlock = 1024;

// A summary text field up to its NUL (or its end, should it have none).
template <std::size_t N>
std::string_view FieldText(const char (&field)[N])
{
    // Most fields of most photos are empty: no call for them.
    return field[0] == '\0' ? std::string_view() : std::string_view(field, strnlen(field, N));
}

template <class Out>
void MakeText(Out& out, std::string_view tag, std::string_view text)
{
    if (text.empty())
        out.EmptyElement(tag);
    else
        out.TextElement(tag, text);
}

template <class Out>
void MakeTextIfAny(Out& out, std::string_view tag, std::string_view text)
{
    if (!text.empty())
        out.TextElement(tag, text);
}

// A text shown to the user, from a photo's file name or its Exif data,
// which may hold controls no XML file can hold: they are left out, rather
// than the photo list failing every save while the photo is in it.
template <class Out>
void MakeShownTextIfAny(Out& out, std::string_view tag, std::string_view text)
{
    std::string store;
    MakeTextIfAny(out, tag, XmlTextWriter::Holdable(text, &store));
}

template <class Out>
void MakeExifInfo(Out& out, const ImageFileInfo& info)
{
    const EXIF_SUMMARY_INFO& summary = info.summary;
    out.StartElement("exifInfo");
    MakeShownTextIfAny(out, "filepath", FieldText(summary.fileName));
    out.StartElement("fileTime");
    out.TextElement("highDateTime", info.fileTimeHigh);
    out.TextElement("lowDateTime", info.fileTimeLow);
    out.EndElement();
    MakeShownTextIfAny(out, "imageType", FieldText(summary.sizeTypeName));
    // Written signed, as the reader takes it back.
    if (info.fileSize != 0)
        out.TextElement("fileSize", static_cast<std::int32_t>(info.fileSize));
    if (summary.width != 0 || summary.height != 0) {
        out.StartElement("imageSize");
        out.TextElement("imageWidth", summary.width);
        out.TextElement("imageHeight", summary.height);
        out.EndElement();
    }
    MakeShownTextIfAny(out, "dateTimeOriginal", FieldText(summary.dateTimeOriginal));
    MakeShownTextIfAny(out, "make", FieldText(summary.make));
    MakeShownTextIfAny(out, "exifVer", FieldText(summary.exifVersionText));
    out.TextElement("colorSpace", summary.colorSpace);
    out.EndElement();
}

}  // namespace

CFLXMLImageInfoWriter::CFLXMLImageInfoWriter(const char* fileName, const char*)
    : fileName_(fileName ? fileName : "")
{
}

CFLXMLImageInfoWriter::~CFLXMLImageInfoWriter() = default;

bool CFLXMLImageInfoWriter::Write(const std::vector<std::unique_ptr<ImageInfoRecord>>& records, int sortCondition)
{
    wroteThroughStreamWriter_ = false;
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
    const XmlTextWriter::State state = WriteDirectly(path, records);
    if (state != XmlTextWriter::State::kTextRefused)
        return state == XmlTextWriter::State::kWriting;
    wroteThroughStreamWriter_ = true;
    return WriteThroughStreamWriter(path, records);
}

XmlTextWriter::State CFLXMLImageInfoWriter::WriteDirectly(const std::string& path,
                                                          const std::vector<std::unique_ptr<ImageInfoRecord>>& records)
{
    // Each chunk goes to the file in one call, and the disk starts taking
    // the file while the rest is made: the commit's sync then waits for the
    // last part only.
    platform::WriteBehindFile file(path);
    if (!file.IsOpen())
        return XmlTextWriter::State::kSinkFailed;
    const XmlTextWriter::Sink toFile = [&file](std::string_view bytes) {
        return file.Append(bytes.data(), bytes.size());
    };
    XmlTextWriter out(toFile);
    MakeRoot(out);
    // The root's start tag ends as its first record begins: a list with no
    // record written is one empty element.
    bool rootHandedOver = false;
    const XmlTextWriter::Sink afterRoot = [&](std::string_view bytes) {
        if (bytes.empty())
            return true;
        if (!rootHandedOver) {
            out.HandContentOver();
            rootHandedOver = true;
        }
        return out.GetState() == XmlTextWriter::State::kWriting && toFile(bytes);
    };
    const XmlTextWriter::State made = ParallelTextBlocks::Make(
        records.size(), kRecordsPerBlock,
        [this, &records](std::size_t begin, std::size_t end, std::string* text) {
            XmlTextWriter block(
                [text](std::string_view bytes) {
                    text->append(bytes);
                    return true;
                },
                XmlTextWriter::Inside{1});
            MakeRecords(block, records, begin, end);
            block.EndPart();
            return block.GetState();
        },
        afterRoot);
    if (made != XmlTextWriter::State::kWriting) {
        file.Close();
        return made;
    }
    out.EndElement();
    out.EndDocument();
    if (!file.Close() && out.GetState() == XmlTextWriter::State::kWriting)
        return XmlTextWriter::State::kSinkFailed;
    return out.GetState();
}

bool CFLXMLImageInfoWriter::WriteThroughStreamWriter(const std::string& path,
                                                     const std::vector<std::unique_ptr<ImageInfoRecord>>& records)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QXmlStreamWriter out(&file);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(kIndent);
    XmlStreamWriterCalls calls(out);
    MakeDocument(calls, records);
    file.close();
    return !out.hasError() && file.error() == QFileDevice::NoError;
}

template <class Out>
void CFLXMLImageInfoWriter::MakeDocument(Out& out, const std::vector<std::unique_ptr<ImageInfoRecord>>& records)
{
    MakeRoot(out);
    MakeRecords(out, records, 0, records.size());
    out.EndElement();
    out.EndDocument();
}

template <class Out>
void CFLXMLImageInfoWriter::MakeRoot(Out& out) const
{
    out.StartDocument();
    out.StartElement("imageInfoDB");
    for (const auto& [name, value] : MakeRootAttributes())
        out.Attribute(name, value);
}

template <class Out>
void CFLXMLImageInfoWriter::MakeRecords(Out& out, const std::vector<std::unique_ptr<ImageInfoRecord>>& records,
                                        std::size_t begin, std::size_t end) const
{
    for (std::size_t index = begin; index < end; ++index) {
        // A record without an id could not be found again.
        if (records[index] && !records[index]->id.empty())
            MakeRecord(out, *records[index]);
    }
}

CFLXMLImageInfoWriter::Attributes CFLXMLImageInfoWriter::MakeRootAttributes() const
{
    return {{"corp", "Orbeck Corp"}, {"version", "2.0"}, {"sortCondition", std::to_string(sortCondition_)}};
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

template <class Out>
void CFLXMLImageInfoWriter::MakeRecord(Out& out, const ImageInfoRecord& record) const
{
    out.StartElement("imageInfo");
    out.Attribute("id", record.id);
    out.Attribute("occupied", record.useCount);
    out.Attribute("rotate", record.rotation);
    MakeText(out, "imageThumbnailPath", MakeStoredPath(record.thumbnailPath));
    MakeText(out, "imageEditThumbnailPath", MakeStoredPath(record.editThumbnailPath));
    MakeText(out, "imageOriginalPath", MakeStoredPath(record.originalPath));
    std::string store;
    MakeText(out, "imageDisplayName", XmlTextWriter::Holdable(record.displayName, &store));
    MakeExifInfo(out, record.fileInfo);
    if (!record.groupIds.empty()) {
        out.StartElement("imageGroupIds");
        for (const int id : record.groupIds)
            out.TextElement("id", id);
        out.EndElement();
    }
    out.EndElement();
}
