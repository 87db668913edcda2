/*
 * Feeds a JPEG encoder from a picture still being drawn. Begin starts the encoder on a replacing
 * file, RowsFinished passes on the drawing's progress, and Finish ends the encoding and commits
 * the file.
 */
#include "common/ProfileJpegStream.h"

#include "common/ColourProfileLibrary.h"
#include "platform/images/JpegFileWriter.h"
#include "platform/files/DiskSync.h"
#include "platform/files/ReplacingFile.h"

#include <string>
#include <vector>

ProfileJpegStream::ProfileJpegStream() = default;

ProfileJpegStream::~ProfileJpegStream() = default;

int ProfileJpegStream::Begin(const char16_t* path, int space, const QImage& picture, int quality)
{
    if (writer_)
        return kProfileBadArgument;
    std::string target;
    std::vector<std::uint8_t> profile;
    if (const int found = ProfileWriteInputs(path, space, picture, &target, &profile); found != 0)
        return found;
    auto file = std::make_unique<platform::ReplacingFile>(target);
    // Both objects stay local until Start succeeds, so a failed Begin leaves the stream unused and
    // it can be tried again.
    auto writer = std::make_unique<platform::JpegFileWriter>(file->WritePath(), picture, quality, std::move(profile));
    // The encoder syncs the file's data itself, beside the drawing that
    // follows, through the sync the caller would have used.
    if (file->WritePath().empty() || !writer->Start(&platform::DiskSync::Current()))
        return kProfileWriteFailed;
    file_ = std::move(file);
    writer_ = std::move(writer);
    return 0;
}

void ProfileJpegStream::RowsFinished(int rows)
{
    // Rows reported before Begin or after Finish are ignored.
    if (writer_)
        writer_->RowsFinished(rows);
}

int ProfileJpegStream::Finish()
{
    // file_ needs no check of its own, because Begin sets it together with writer_.
    const bool written = writer_ && writer_->Finish() && file_->CommitSyncedData();
    writer_.reset();
    file_.reset();
    return written ? 0 : kProfileWriteFailed;
}
