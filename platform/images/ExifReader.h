#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>

namespace gfx {
class SourceFile;
}

namespace platform {

// How the pixels of an Exif picture are stored (the numbering of Exif
// readers): 1 JPEG 4:2:2, 2 JPEG 4:2:0, 3 TIFF YCC 4:2:2, 4 TIFF YCC 4:2:0,
// 5 TIFF RGB chunky, 6 TIFF RGB planar.
inline constexpr int kExifSizeTypeJpeg422 = 1;
inline constexpr int kExifSizeTypeJpeg420 = 2;
inline constexpr int kExifSizeTypeTiff422 = 3;
inline constexpr int kExifSizeTypeTiff420 = 4;
inline constexpr int kExifSizeTypeTiffChunky = 5;
inline constexpr int kExifSizeTypeTiffPlanar = 6;

// Character codes of the Exif user comment.
inline constexpr int kExifCommentUndefined = 0;
inline constexpr int kExifCommentAscii = 1;
inline constexpr int kExifCommentJis = 2;
inline constexpr int kExifCommentUnicode = 3;

// Values of the Exif colour space: sRGB, and uncalibrated, which cameras
// write for Adobe RGB.
inline constexpr std::uint16_t kExifColourSpaceSrgb = 1;
inline constexpr std::uint16_t kExifColourSpaceUncalibrated = 0xFFFF;

enum class ExifText {
    DateTime,
    DateTimeOriginal,
    DateTimeDigitized,
    ImageDescription,
    Artist,
    Copyright1,  // the photographer's copyright
    Copyright2,  // the editor's copyright
    Make,
    Model,
};

enum class ExifShort { ResolutionUnit, Orientation, ColorSpace };

struct ExifRational {
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 0;
};

// Reads the Exif data of a JPEG or TIFF file with exiv2. Every getter answers
// 0 when it delivered its value and a non-zero code when the file is not open
// or lacks the value; the outputs are then untouched. exiv2's exceptions never
// leave here; exhausted memory is thrown as std::bad_alloc for the caller's
// boundary to answer.
class ExifReader {
public:
    static constexpr int kOk = 0;
    static constexpr int kNotOpen = 1;
    static constexpr int kCannotOpen = 2;
    static constexpr int kNoValue = 3;

    ExifReader();
    ~ExifReader();
    ExifReader(const ExifReader&) = delete;
    ExifReader& operator=(const ExifReader&) = delete;

    // A JPEG or TIFF file that exiv2 can read; other kinds are refused. From
    // the path exiv2 reads no more than the metadata; a file read already is
    // taken from its bytes.
    int Open(const std::string& path);
    int Open(const gfx::SourceFile& source);
    void Close();

    // A TIFF file always has tags; it carries Exif data only with an Exif
    // directory, which this tells.
    bool HasExifDirectory() const;
    // The picture's size and size type; kNoValue when the file carries no
    // Exif data.
    int GetImageSizeType(int* width, int* height, int* sizeType) const;
    // The embedded thumbnail's size and size type.
    int GetThumbnailSizeType(int* width, int* height, int* sizeType) const;
    // Text values up to their first NUL.
    int GetText(ExifText which, std::string* out) const;
    // The comment after its 8-byte character code, trailing NULs dropped.
    int GetUserComment(std::string* out, int* code) const;
    int GetXResolution(ExifRational* out) const;
    int GetYResolution(ExifRational* out) const;
    int GetShort(ExifShort which, std::uint16_t* out) const;
    // The four version characters, such as "0220", unterminated.
    int GetExifVersion(char out[4]) const;
    int GetFlashPixVersion(char out[4]) const;
    // The embedded thumbnail picture; a null image when there is none.
    QImage Thumbnail() const;

private:
    struct Data;
    // Reads the image that `open` gives; `head` gives the first bytes of a
    // JPEG, whose sampling decides the size type.
    template <typename OpenImage, typename ReadHead>
    int OpenWith(OpenImage open, ReadHead head);

    std::unique_ptr<Data> data_;
};

}  // namespace platform
