#include "common/ProfileJpegStream.h"

#include "common/ColourProfileLibrary.h"
#include "common/StdStringConversion.h"
#include "platform/images/JpegFileWriter.h"
#include "platform/files/ReplacingFile.h"

#include <string>
#include <vector>

ProfileJpegStream::ProfileJpegStream() = default;

ProfileJpegStream::~ProfileJpegStream() = default;

int ProfileJpegStream::Begin(const char16_t* path, int space, const QImage& picture, int quality)
{
    std::string target;
    if (path)
        ToNarrowString(&target, path);
    if (target.empty() || writer_)
        return kProfileBadArgument;
    std::vector<std::uint8_t> profile;
    if (const int found = ProfileBytesForWriting(space, &profile); found != 0)
        return found;
    if (picture.isNull())
        return kProfileWriteNoMemory;
    auto file = std::make_unique<platform::ReplacingFile>(target);
    auto writer = std::make_unique<platform::JpegFileWriter>(file->WritePath(), picture, quality, std::move(profile));
    if (file->WritePath().empty() || !writer->Start())
        return kProfileWriteFailed;
    file_ = std::move(file);
    writer_ = std::move(writer);
    return 0;
}

void ProfileJpegStream::RowsFinished(int rows)
{
    if (writer_)
        writer_->RowsFinished(rows);
}

int ProfileJpegStream::Finish()
{
    const bool written = writer_ && writer_->Finish() && file_->Commit();
    writer_.reset();
    file_.reset();
    return written ? 0 : kProfileWriteFailed;
}
