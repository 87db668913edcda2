#pragma once

#include <memory>
#include <string>

namespace gfx {
class Bitmap;
}

// What a JPEG is written with; without one, quality 90, on the disk before
// the save returns.
struct JpegSaveParameters {
    int quality = 90;
    // False leaves the syncing to the caller, who syncs the file system
    // before anything names the file (see ReplacingFile::CommitUnsynced).
    bool syncToDisk = true;
};

// Why the last failing operation of an image helper failed. Each failure
// overwrites the code and no success clears it, so callers read it right
// after the call that failed.
inline constexpr int kImageErrorNone = 0;
inline constexpr int kImageErrorBitmapObject = 1;     // no memory for a loaded file's bitmap
inline constexpr int kImageErrorThumbnailFolder = 2;  // the thumbnail folder cannot be made
inline constexpr int kImageErrorTargetName = 5;       // no target name can be made
inline constexpr int kImageErrorPixelFormat = 6;      // no conversion, no pixels, or drawing failed
inline constexpr int kImageErrorTooLarge = 7;         // a side exceeds 10000 pixels
inline constexpr int kImageErrorScaling = 8;
inline constexpr int kImageErrorStoreTarget = 9;  // a target in a store folder cannot be prepared
inline constexpr int kImageErrorNoMemory = 10;
inline constexpr int kImageErrorReadSource = 11;  // properties unreadable, or a file to turn cannot be loaded
inline constexpr int kImageErrorCopyToStore = 12;
inline constexpr int kImageErrorSourceMissing = 13;
inline constexpr int kImageErrorRotation = 14;
inline constexpr int kImageErrorWrite = 15;
inline constexpr int kImageErrorUnsupported = 16;  // colour model refused, or no decoder reads the file

// Results of SaveJpeg besides 0.
inline constexpr int kSaveJpegBadBitmap = 2;
inline constexpr int kSaveJpegWriteFailed = 7;

// The error code and the two writers every image helper has.
class CFLImageHelperBase {
public:
    virtual ~CFLImageHelperBase() = default;

    int GetErrorCode() const { return errorCode_; }
    void SetErrorCode(int code) { errorCode_ = code; }

    // 0 when the file was written; else kSaveJpegBadBitmap or
    // kSaveJpegWriteFailed. Leaves the error code alone.
    virtual int SaveJpeg(const gfx::Bitmap* bitmap, const std::string& path, const JpegSaveParameters* parameters) = 0;
    virtual bool CreateResizedImageFile(const char* source, const char* target, int maxWidth, int maxHeight,
                                        const JpegSaveParameters* parameters) = 0;

private:
    int errorCode_ = kImageErrorNone;
};
