#include "library/database/CFLFolderTreeDB.h"

#include "common/PathStrings.h"
#include "common/StringTable.h"
#include "platform/ProgressSink.h"
#include "platform/ReplacingFile.h"

#include <QByteArray>
#include <QXmlStreamWriter>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::unique_ptr<CFLFolderTreeDB> instance;

constexpr char kImageContents[] = "ImageContents";
constexpr char kImageInfoFile[] = "imageinfo.xml";
// The sort condition of a new image list.
constexpr int kDefaultSortCondition = 3;
// The progress lines of a commit: the operation, and the closing line.
constexpr unsigned kStringSavingImages = 1909;
constexpr unsigned kStringDone = 1911;

std::string StringOr(unsigned id, const char* fallback)
{
    const QString text = LoadString(id);
    return text.isEmpty() ? std::string(fallback) : text.toStdString();
}

bool MakeContentsFolder(const std::string& folder, std::string* out)
{
    std::string joined;
    if (folder.empty() || !JoinPathStd(&joined, folder, kImageContents))
        return false;
    *out = joined;
    return true;
}

}  // namespace

CFLFolderTreeDB* CFLFolderTreeDB::GetInstance()
{
    if (!instance) {
        try {
            instance = std::make_unique<CFLFolderTreeDB>();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return instance.get();
}

void CFLFolderTreeDB::ReleaseInstance()
{
    instance.reset();
}

bool CFLFolderTreeDB::SetImageContentsFolder(const std::string& folder)
{
    return MakeContentsFolder(folder, &imageContentsFolder_);
}

bool CFLFolderTreeDB::SetWorkImageContentsFolder(const std::string& folder)
{
    return MakeContentsFolder(folder, &workImageContentsFolder_);
}

bool CFLFolderTreeDB::ResetAll()
{
    modified_ = false;
    return true;
}

void CFLFolderTreeDB::ClearAll()
{
    modified_ = false;
}

bool CFLFolderTreeDB::Load()
{
    return !imageContentsFolder_.empty();
}

bool CFLFolderTreeDB::Save()
{
    std::string path;
    if (imageContentsFolder_.empty() || !JoinPathStd(&path, imageContentsFolder_, kImageInfoFile)
        || !MakeFolderPathStd(path))
        return false;
    std::error_code ec;
    // Without records of its own, rewriting the index would drop the photo
    // records of a job made elsewhere.
    if (!WritesImageRecords() && fs::exists(fs::symlink_status(path, ec)))
        return true;
    QByteArray text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("imageInfoDB"));
    writer.writeAttribute(QStringLiteral("corp"), QStringLiteral("Orbeck Corp"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    writer.writeAttribute(QStringLiteral("sortCondition"), QString::number(kDefaultSortCondition));
    writer.writeEndElement();
    writer.writeEndDocument();
    // The committed folder may be a save's staging copy whose files are
    // links to the saved job's: the index is written anew, never into.
    return !writer.hasError()
           && platform::ReplacingFile::WriteWhole(path, text.constData(), static_cast<std::size_t>(text.size()));
}

bool CFLFolderTreeDB::CommitPendingImages()
{
    const std::vector<std::string> files = FilesToCopy(workImageContentsFolder_, imageContentsFolder_);
    if (files.empty())
        return true;
    if (imageContentsFolder_.empty())
        return false;
    const int count = static_cast<int>(files.size());
    const std::string operation = StringOr(kStringSavingImages, "Saving ImageGroup");
    if (progress_)
        progress_->SetRange(count);
    for (int k = 0; k < count; ++k) {
        if (progress_) {
            progress_->Pump();
            progress_->SetText(operation + " ... " + fs::path(files[k]).filename().string());
            progress_->SetPosition(k);
        }
        if (!CopyAsNewFile((fs::path(workImageContentsFolder_) / files[k]).string(),
                           (fs::path(imageContentsFolder_) / files[k]).string()))
            return false;
    }
    if (progress_) {
        progress_->SetText(operation + " ... " + StringOr(kStringDone, "Done"));
        progress_->SetPosition(count);
    }
    return true;
}

bool CFLFolderTreeDB::CopyImageFilesTo(const std::string& targetJobFolder, JobOwnerWindow*)
{
    std::string root;
    if (!MakeContentsFolder(targetJobFolder, &root))
        return false;
    bool copied = true;
    for (const std::string& folder : {imageContentsFolder_, workImageContentsFolder_}) {
        for (const std::string& file : FilesToCopy(folder, root)) {
            if (!CopyAsNewFile((fs::path(folder) / file).string(), (fs::path(root) / file).string()))
                copied = false;
        }
    }
    return copied;
}

std::vector<std::string> CFLFolderTreeDB::FilesToCopy(const std::string& from, const std::string& to)
{
    std::vector<std::string> files;
    std::error_code ec;
    if (from.empty() || !fs::is_directory(from, ec))
        return files;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statusError;
        if (!fs::is_regular_file(it->symlink_status(statusError)))
            continue;
        const fs::path relative = it->path().lexically_relative(from);
        const fs::path target = fs::path(to) / relative;
        std::error_code timeError;
        const auto sourceTime = fs::last_write_time(it->path(), timeError);
        const bool missing = !fs::exists(fs::symlink_status(target, timeError));
        if (missing || fs::last_write_time(target, timeError) < sourceTime)
            files.push_back(relative.string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool CFLFolderTreeDB::CopyAsNewFile(const std::string& source, const std::string& target)
{
    if (!MakeFolderPathStd(target))
        return false;
    platform::ReplacingFile file(target);
    if (file.WritePath().empty())
        return false;
    std::error_code ec;
    fs::copy_file(source, file.WritePath(), ec);
    if (ec)
        return false;
    // The copy keeps the source's time, so that it counts as up to date.
    const auto time = fs::last_write_time(source, ec);
    if (!ec)
        fs::last_write_time(file.WritePath(), time, ec);
    return file.Commit();
}
