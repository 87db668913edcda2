#pragma once

#include "common/CFLImageHelperBase.h"
#include "common/ExifSummaryInfo.h"
#include "platform/gfx/PixelFormat.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

class IccProfileBuffer;

namespace gfx {
class Bitmap;
class SourceFile;
}

// How ResizeBitmap scales: small targets of an unchanged layout take the
// quality thumbnail scaling, other targets nearest neighbour up to 500
// pixels and bilinear above.
enum class ResizeMethod { Thumbnail, NearestNeighbor, Bilinear };

// Loads image files into bitmaps the program can draw, scale and save:
// refuses colour models album pages cannot hold when asked to, brings other
// pixel layouts to 24 or 32 bits, keeps the file's ICC profile and Exif
// properties with the pixels, falls back to the imaging library for files the
// loader cannot decode, scales bitmaps and writes JPEG files. Bitmaps returned
// are new and the caller's. A load reads its file once: everything it takes
// of the file comes from one gfx::SourceFile. Loading, thumbnails and writing
// answer exhausted memory with kImageErrorNoMemory.
class CFLImageHelper : public CFLImageHelperBase {
public:
    CFLImageHelper();

    int SaveJpeg(const gfx::Bitmap* bitmap, const std::string& path, const JpegSaveParameters* parameters) override;
    bool CreateResizedImageFile(const char* source, const char* target, int maxWidth, int maxHeight,
                                const JpegSaveParameters* parameters) override;

    // The profile buffer (may be NULL) receives the embedded ICC profile
    // (empty when none); `converted` (may be NULL) becomes 1 when the bitmap
    // returned is not the one the loader decoded.
    std::unique_ptr<gfx::Bitmap> LoadBitmap(const char* path, bool checkColour, IccProfileBuffer* profile,
                                            int* converted);
    std::unique_ptr<gfx::Bitmap> LoadBitmap(const gfx::SourceFile& source, bool checkColour,
                                            IccProfileBuffer* profile, int* converted);
    // The same for a picture that will be drawn no larger than the box: a
    // large JPEG is decoded at the smallest eighth of its size that still
    // covers it fitted into the box. The bitmap's SourceWidth and SourceHeight
    // keep the file's size.
    std::unique_ptr<gfx::Bitmap> LoadBitmapForBox(const char* path, bool checkColour, IccProfileBuffer* profile,
                                                  int* converted, int boxWidth, int boxHeight);
    std::unique_ptr<gfx::Bitmap> LoadBitmapForBox(const gfx::SourceFile& source, bool checkColour,
                                                  IccProfileBuffer* profile, int* converted, int boxWidth,
                                                  int boxHeight);

    static ResizeMethod ChooseResizeMethod(gfx::PixelFormat source, int width, int height);
    // The layout ResizeBitmap gives a bitmap of the source's layout.
    static gfx::PixelFormat ResizedPixelFormat(gfx::PixelFormat source);
    // A new bitmap of exactly that size, or NULL.
    std::unique_ptr<gfx::Bitmap> ResizeBitmap(const gfx::Bitmap* bitmap, int width, int height);

    // `*out` is NULL unless a new bitmap was made.
    bool NormalizeBitmapFormat(std::unique_ptr<gfx::Bitmap>* out, const gfx::Bitmap* source, const char* path,
                               IccProfileBuffer* profile);
    bool ConvertForSave(std::unique_ptr<gfx::Bitmap>* out, const gfx::Bitmap* source);
    std::unique_ptr<gfx::Bitmap> LoadWithPolyImage(const char* path, const gfx::Bitmap* decoded,
                                                   IccProfileBuffer* profile);
    std::unique_ptr<gfx::Bitmap> LoadWithPolyImage(const gfx::SourceFile& source, const gfx::Bitmap* decoded,
                                                   IccProfileBuffer* profile);

    // Copy the source's property items onto the target, without the ICC
    // profile when asked: all but the layout tags, or only the Exif whitelist.
    bool CopyPropertyItems(gfx::Bitmap* target, const gfx::Bitmap* source, bool skipProfile);
    bool CopyExifPropertyItems(gfx::Bitmap* target, const gfx::Bitmap* source, bool skipProfile);
    static bool IsExifWhitelistTag(std::uint32_t tag);

    // The embedded profile's bytes; empty when there is none.
    std::vector<std::uint8_t> ReadEmbeddedProfile(const std::string& path);
    std::vector<std::uint8_t> ReadEmbeddedProfile(const gfx::SourceFile& source);
    bool LoadEmbeddedProfile(const std::string& path, IccProfileBuffer* profile);
    bool LoadEmbeddedProfile(const gfx::SourceFile& source, IccProfileBuffer* profile);
    bool LoadSrgbProfile(IccProfileBuffer* profile);
    bool SetProfileProperty(gfx::Bitmap* bitmap, const IccProfileBuffer* profile);

    // The Exif summary of the file, kept in the object: true when it has an
    // Exif size type.
    bool ReadExifSummary(const char* path);
    bool ReadExifSummary(const gfx::SourceFile& source);
    // Only what a photo listing keeps of it (ReadListingExifSummary).
    bool ReadListingExifSummary(const gfx::SourceFile& source);
    void GetExifSummary(EXIF_SUMMARY_INFO* out) const;

    // Writes an edited bitmap so that the file keeps the source's Exif data,
    // colour profile (the buffer's, else the source's own) and last-write
    // time: an Exif JPEG source gives a JPEG, any other the kind of the source.
    bool SaveWithExif(const std::string& source, const std::string& target, const gfx::Bitmap* bitmap,
                      IccProfileBuffer* profile);
    bool SaveWithExif(const gfx::SourceFile& source, const std::string& target, const gfx::Bitmap* bitmap,
                      IccProfileBuffer* profile);
    // Turns the file by 90, 180 or 270 degrees (modulo 360, either sign) into
    // the target, which may be the source; the source keeps its last-write time.
    bool RotateImageFile(const char* source, const char* target, int degrees, bool keepExif);
    // Writes the picture of a file whose Exif orientation (2 to 8) says its
    // pixels are stored turned or mirrored into the target standing as it
    // was taken: turned, and flipped for the mirrored orientations (see
    // PictureTurn), with the source's Exif data, and the target's
    // orientation set to 1. The source is only read.
    bool WriteUprightImageFile(const char* source, const char* target, int orientation);

protected:
    // Bitmaps loaded for a box without their Exif tags, for helpers that
    // only write fitted copies, which carry none.
    void LoadPixelsOnlyForBox() { boxLoadsMetadata_ = false; }

    // The bitmap scaled to fit the box (each side at least one pixel; its
    // file's size decides the fit) and written as a JPEG; `written` (may be
    // NULL) receives the scaled picture.
    bool WriteFitted(const gfx::Bitmap& bitmap, int maxWidth, int maxHeight, const std::string& target,
                     const JpegSaveParameters* parameters, QImage* written = nullptr);
    // Fails with kImageErrorTooLarge or kImageErrorPixelFormat for a picture
    // that is empty or larger than 10000 pixels on a side.
    bool CheckStoreSize(const gfx::Bitmap& bitmap);

    // Runs a loading, thumbnail or writing operation at the helpers' memory
    // boundary: exhausted memory gives the operation's failure (NULL or
    // false) with the error given, kImageErrorNoMemory unless a load names
    // its own.
    template <typename Operation>
    auto AnswerNoMemory(Operation operation, int error = kImageErrorNoMemory) -> decltype(operation())
    {
        try {
            return operation();
        } catch (const std::bad_alloc&) {
            SetErrorCode(error);
            return {};
        }
    }

private:
    std::unique_ptr<gfx::Bitmap> LoadFromPath(const char* path, bool checkColour, IccProfileBuffer* profile,
                                              int* converted, int boxWidth, int boxHeight);
    std::unique_ptr<gfx::Bitmap> Load(const gfx::SourceFile& source, bool checkColour, IccProfileBuffer* profile,
                                      int* converted, int boxWidth, int boxHeight);
    bool WriteWithExif(const gfx::SourceFile& source, const std::string& target, const gfx::Bitmap* bitmap,
                       IccProfileBuffer* profile);
    bool TurnImageFile(const gfx::SourceFile& source, const char* target, int degrees, bool keepExif);
    bool TurnBitmap(gfx::Bitmap* bitmap, int quarter, bool mirror);
    bool WriteTurned(const gfx::SourceFile& source, const char* target, const gfx::Bitmap& turned, bool keepExif);
    bool RecordUpright(const std::string& path);
    bool PassesColourCheck(const gfx::Bitmap& bitmap);
    std::unique_ptr<gfx::Bitmap> Redraw(const gfx::Bitmap* source, gfx::PixelFormat format);
    // ResizeBitmap for a bitmap only written out: a 24-bit layout may stay
    // in Qt's 32-bit words.
    std::unique_ptr<gfx::Bitmap> ResizeForWriting(const gfx::Bitmap& bitmap, int width, int height);
    static QImage Scaled(const gfx::Bitmap& bitmap, int width, int height);
    // The image in the layout with the source's resolution; NULL, with
    // kImageErrorNoMemory, when it cannot be had.
    std::unique_ptr<gfx::Bitmap> NewBitmapOf(const QImage& image, gfx::PixelFormat format, const gfx::Bitmap& source);

    EXIF_SUMMARY_INFO summary_{};
    bool boxLoadsMetadata_ = true;
};
