#include "platform/images/JpegFileWriter.h"

#include "platform/Units.h"
#include "platform/files/DiskSync.h"
#include "platform/system/WorkerPriority.h"
#include "platform/images/ImageCodecSupport.h"
#include "platform/RealToInt.h"

#include <QFile>
#include <QString>

#include <fcntl.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Rows handed to the encoder in one call.
constexpr int kRowBatch = 16;

// JFIF keeps dots per inch in 16 bits; a resolution read from another file
// can claim more.
UINT16 JfifDensity(int dotsPerMetre)
{
    return static_cast<UINT16>(std::clamp(ClampTruncToInt(std::round(dotsPerMetre / kInchesPerMetre)), 1, 0xFFFF));
}

// Its 0xFFRRGGBB words need no copy; pictures with alpha keep going
// through Qt's conversion, which decides what their alpha turns into.
bool IsDirect(const QImage& picture) { return picture.format() == QImage::Format_RGB32; }

}  // namespace

JpegFileWriter::JpegFileWriter(std::string path, const QImage& picture, int quality,
                               std::vector<std::uint8_t> iccProfile)
    : path_(std::move(path)), direct_(IsDirect(picture)), quality_(std::clamp(quality, 0, 100)),
      icc_(std::move(iccProfile))
{
    if (direct_) {
        TakeRows(picture);
        return;
    }
    if (!picture.isNull())
        converted_ = picture.convertToFormat(QImage::Format_RGB888);
    TakeRows(converted_);
}

JpegFileWriter::~JpegFileWriter()
{
    if (encoder_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            abandoned_ = true;
        }
        rowsChanged_.notify_all();
        encoder_.join();
    }
    if (file_)
        Close(false);
}

void JpegFileWriter::TakeRows(const QImage& rows)
{
    if (rows.isNull())
        return;
    bits_ = rows.constBits();
    bytesPerLine_ = rows.bytesPerLine();
    width_ = rows.width();
    height_ = rows.height();
    dotsPerMeterX_ = rows.dotsPerMeterX();
    dotsPerMeterY_ = rows.dotsPerMeterY();
}

bool JpegFileWriter::Write()
{
    if (!bits_ || !Open())
        return false;
    finalRows_ = height_;
    Encode();
    return Close(compressed_);
}

bool JpegFileWriter::Start(DiskSync* syncWhenEncoded)
{
    if (!direct_ || !bits_ || encoder_.joinable() || !Open())
        return false;
    syncWhenEncoded_ = syncWhenEncoded;
    encoder_ = std::thread([this] {
        platform::LowerThisThreadPriority();
        Encode();
    });
    return true;
}

void JpegFileWriter::RowsFinished(int rows)
{
    {
        std::lock_guard lock(mutex_);
        finalRows_ = std::clamp(rows, finalRows_, height_);
    }
    rowsChanged_.notify_one();
}

bool JpegFileWriter::Finish()
{
    if (!encoder_.joinable())
        return false;
    RowsFinished(height_);
    encoder_.join();
    return Close(compressed_);
}

bool JpegFileWriter::Open()
{
    file_ = std::fopen(path_.c_str(), "wb");
    return file_ != nullptr;
}

bool JpegFileWriter::Close(bool written)
{
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (written && closed)
        return true;
    QFile::remove(QString::fromStdString(path_));
    return false;
}

void JpegFileWriter::Encode()
{
    compressed_ = Compress();
    if (compressed_ && syncWhenEncoded_)
        compressed_ = std::fflush(file_) == 0 && syncWhenEncoded_->SyncFileData(path_);
}

void JpegFileWriter::StartWriteBack()
{
    // While the drawing goes on, the disk can take what is encoded, so the
    // sync that commits the file later has only the last rows to wait for.
    // A hint only: the commit's own sync is what makes the file safe.
    if (std::fflush(file_) == 0)
        sync_file_range(fileno(file_), 0, 0, SYNC_FILE_RANGE_WRITE);
}

int JpegFileWriter::WaitForRowsAfter(int next)
{
    std::unique_lock lock(mutex_);
    rowsChanged_.wait(lock, [&] { return abandoned_ || finalRows_ > next; });
    return abandoned_ ? 0 : finalRows_;
}

// Holds no object with a destructor, so that longjmp may return into it.
bool JpegFileWriter::Compress()
{
    jpeg_compress_struct encoder{};
    JpegErrorTrap trap{};
    encoder.err = SetUpJpegErrorTrap(&trap);
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&encoder);
        return false;
    }
    jpeg_create_compress(&encoder);
    jpeg_stdio_dest(&encoder, file_);
    encoder.image_width = static_cast<JDIMENSION>(width_);
    encoder.image_height = static_cast<JDIMENSION>(height_);
    // Read as the 32-bit words lie in memory: no copy of the picture.
    encoder.input_components = direct_ ? 4 : 3;
    encoder.in_color_space = !direct_ ? JCS_RGB : Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality_, TRUE);
    if (dotsPerMeterX_ > 0 && dotsPerMeterY_ > 0) {
        encoder.density_unit = 1;
        encoder.X_density = JfifDensity(dotsPerMeterX_);
        encoder.Y_density = JfifDensity(dotsPerMeterY_);
    }
    jpeg_start_compress(&encoder, TRUE);
    if (!icc_.empty())
        jpeg_write_icc_profile(&encoder, icc_.data(), static_cast<unsigned>(icc_.size()));
    while (encoder.next_scanline < encoder.image_height) {
        const int next = static_cast<int>(encoder.next_scanline);
        const int final = WaitForRowsAfter(next);
        if (final <= next) {
            jpeg_destroy_compress(&encoder);
            return false;
        }
        while (static_cast<int>(encoder.next_scanline) < final) {
            const int first = static_cast<int>(encoder.next_scanline);
            const int count = std::min(kRowBatch, final - first);
            JSAMPROW rows[kRowBatch];
            for (int i = 0; i < count; ++i)
                rows[i] = const_cast<JSAMPROW>(bits_ + (first + i) * bytesPerLine_);
            jpeg_write_scanlines(&encoder, rows, static_cast<JDIMENSION>(count));
        }
        if (final < height_)
            StartWriteBack();
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    return true;
}

}  // namespace platform
