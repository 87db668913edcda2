#pragma once

#include "platform/images/RenderedRowsSink.h"

#include <QImage>

#include <memory>

namespace platform {
class JpegFileWriter;
class ReplacingFile;
}  // namespace platform

// ProfileWriteImageJpeg for an RGB32 picture that is still being drawn: the
// JPEG is encoded beside the drawing as its rows become final, so only the
// rows drawn last wait for the encoder. It goes through a replacing file, so
// an old file goes only for a whole new one. Until Finish the picture keeps
// to platform::JpegFileWriter's rules: alive, not copied, final rows left
// alone. A stream dropped before Finish leaves the old file as it was.
class ProfileJpegStream : public platform::RenderedRowsSink {
public:
    ProfileJpegStream();
    ~ProfileJpegStream() override;
    ProfileJpegStream(const ProfileJpegStream&) = delete;
    ProfileJpegStream& operator=(const ProfileJpegStream&) = delete;

    // 0 once the encoder waits for rows; else the code ProfileWriteImageJpeg
    // answers for the arguments, and kProfileWriteFailed for a picture that
    // is not RGB32 or a file that cannot be made.
    int Begin(const char16_t* path, int space, const QImage& picture, int quality);
    // The rows from the top that the drawing no longer touches.
    void RowsFinished(int rows) override;
    // 0 once the whole file stands in the target's place; else
    // kProfileWriteFailed and the target untouched.
    int Finish();

private:
    // Declared first so that it outlives the writer that fills it.
    std::unique_ptr<platform::ReplacingFile> file_;
    std::unique_ptr<platform::JpegFileWriter> writer_;
};
