#pragma once

#include <QImage>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class DiskSync;

// Writes a picture as a baseline JPEG with the picture's resolution and an
// optional embedded ICC profile. An RGB32 picture goes to the encoder row by
// row as it lies in memory; any other through an 8-bit RGB copy.
//
// An RGB32 picture still being drawn can be written while it is drawn:
// Start puts the encoder on a thread of its own, RowsFinished tells it how
// many rows from the top are final, and Finish waits for the rest. The rows
// are read in place, so until Finish the caller keeps the picture alive and
// neither copies nor resizes it (a copy would move the pixels on the next
// drawing) and draws no more into rows it has called final.
class JpegFileWriter {
public:
    JpegFileWriter(std::string path, const QImage& picture, int quality, std::vector<std::uint8_t> iccProfile);
    // A writer started and not finished stops its encoder first; a file not
    // written whole is removed.
    ~JpegFileWriter();
    JpegFileWriter(const JpegFileWriter&) = delete;
    JpegFileWriter& operator=(const JpegFileWriter&) = delete;

    // The whole picture on the calling thread; false when it is null or the
    // file cannot be written.
    bool Write();

    // False, and nothing started, when the picture is not RGB32 or the file
    // cannot be made. With `syncWhenEncoded` the encoder also syncs the
    // file's data through it once the last row is written, so that the
    // caller does not wait for the disk at Finish.
    bool Start(DiskSync* syncWhenEncoded = nullptr);
    void RowsFinished(int rows);
    // Every row final; true when the whole file was written and closed.
    bool Finish();

private:
    void TakeRows(const QImage& rows);
    bool Open();
    bool Close(bool written);
    void Encode();
    bool Compress();
    void StartWriteBack();
    // The number of final rows once it exceeds `next`; 0 when abandoned.
    int WaitForRowsAfter(int next);

    std::string path_;
    // The rows as the encoder reads them, taken once on the caller's thread.
    QImage converted_;
    const uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int width_ = 0;
    int height_ = 0;
    int dotsPerMeterX_ = 0;
    int dotsPerMeterY_ = 0;
    bool direct_ = false;
    int quality_;
    std::vector<std::uint8_t> icc_;
    std::FILE* file_ = nullptr;
    DiskSync* syncWhenEncoded_ = nullptr;

    std::thread encoder_;
    std::mutex mutex_;
    std::condition_variable rowsChanged_;
    int finalRows_ = 0;
    bool abandoned_ = false;
    bool compressed_ = false;
};

}  // namespace platform
