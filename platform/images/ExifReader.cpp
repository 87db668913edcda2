/*
 * Opens a JPEG or TIFF with exiv2, copies its tags and dimensions into one private snapshot, and
 * answers later questions from that snapshot alone. Both Open overloads run through OpenWith,
 * which installs the snapshot only once reading has succeeded, so a reader is either completely
 * open or closed. The getters look a tag up by its exiv2 key, take the value as raw bytes and cut
 * their result out of those. Failures inside exiv2 turn into result codes or null pictures, while
 * std::bad_alloc passes through.
 */
#include "platform/images/ExifReader.h"

#include "platform/gfx/SourceFile.h"
#include "platform/images/ImageCodecSupport.h"
#include "platform/images/JpegExifFields.h"

#include <QFile>
#include <QString>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace platform {

namespace {

using Bytes = std::vector<std::uint8_t>;

// 4:2:0 where the first component is sampled two by two, else 4:2:2.
int JpegSizeType(const std::uint8_t* data, std::size_t size)
{
    const JpegExifFields fields = JpegExifFields::Read(data, size);
    return fields.samplingH == 2 && fields.samplingV == 2 ? kExifSizeTypeJpeg420 : kExifSizeTypeJpeg422;
}

// The value's numbers come out in little-endian order whatever order the file uses, so Rational
// and GetShort can copy them straight into integers on a little-endian machine.
Bytes RawBytes(const Exiv2::Exifdatum& datum)
{
    Bytes bytes(datum.size());
    if (!bytes.empty())
        datum.copy(bytes.data(), Exiv2::littleEndian);
    return bytes;
}

}  // namespace

// What one successful Open keeps. The tags are a copy, so neither the exiv2 image nor the source
// bytes are needed afterwards.
struct ExifReader::Data {
    Exiv2::ExifData exif;
    int width = 0;
    int height = 0;
    int sizeType = 0;

    // The metadata of a JPEG or TIFF file exiv2 has opened; NULL for other
    // kinds. A JPEG's size type is read from its frame header, which is the
    // caller's to find: its `jpeg` tells whether it must.
    static std::unique_ptr<Data> Read(Exiv2::Image& image, bool* jpeg);

    // The pointer leads into `exif` and holds only while that container is neither changed nor
    // destroyed.
    const Exiv2::Exifdatum* Find(const char* key) const
    {
        const auto found = exif.findKey(Exiv2::ExifKey(key));
        return found == exif.end() ? nullptr : &*found;
    }

    // The value's bytes when it has at least `minimum` of them.
    bool Raw(const char* key, Bytes* out, std::size_t minimum = 1) const
    {
        // Any exiv2 failure counts as a missing value. The bad_alloc clause has to stand before
        // the catch-all, which would otherwise report exhausted memory as a missing tag.
        try {
            const Exiv2::Exifdatum* datum = Find(key);
            if (!datum || static_cast<std::size_t>(datum->size()) < minimum)
                return false;
            *out = RawBytes(*datum);
            return true;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            return false;
        }
    }

    int Rational(const char* key, ExifRational* out) const
    {
        Bytes bytes;
        // Eight bytes are one numerator and one denominator of four bytes each: 300/1 arrives as
        // 300 and 1. A shorter value is refused before `out` is touched.
        if (!Raw(key, &bytes, 8))
            return kNoValue;
        std::memcpy(&out->numerator, bytes.data(), 4);
        std::memcpy(&out->denominator, bytes.data() + 4, 4);
        return kOk;
    }

    int Version(const char* key, char out[4]) const
    {
        Bytes bytes;
        if (!Raw(key, &bytes, 4))
            return kNoValue;
        std::memcpy(out, bytes.data(), 4);
        return kOk;
    }
};

ExifReader::ExifReader() = default;
ExifReader::~ExifReader() = default;

// `jpeg` is set only when a snapshot is returned; for a refused kind it keeps the caller's value.
std::unique_ptr<ExifReader::Data> ExifReader::Data::Read(Exiv2::Image& image, bool* jpeg)
{
    const int kind = image.imageType();
    if (kind != Exiv2::ImageType::jpeg && kind != Exiv2::ImageType::tiff)
        return nullptr;
    image.readMetadata();
    auto data = std::make_unique<Data>();
    data->exif = image.exifData();
    data->width = image.pixelWidth();
    data->height = image.pixelHeight();
    *jpeg = kind == Exiv2::ImageType::jpeg;
    // A JPEG leaves here with `sizeType` still 0; OpenWith fills it in before the snapshot is
    // installed.
    if (*jpeg)
        return data;
    const Exiv2::Exifdatum* photometric = data->Find("Exif.Image.PhotometricInterpretation");
    const Exiv2::Exifdatum* subsampling = data->Find("Exif.Image.YCbCrSubSampling");
    const Exiv2::Exifdatum* planar = data->Find("Exif.Image.PlanarConfiguration");
    // Photometric 6 is YCbCr in TIFF, and the second subsampling number is the vertical one: 2,2
    // gives 4:2:0, while 2,1 or a missing tag gives 4:2:2. Every other photometric is told apart
    // by its plane layout alone, chunky unless the configuration is 2.
    if (photometric && photometric->toLong() == 6)
        data->sizeType = subsampling && subsampling->count() >= 2 && subsampling->toLong(1) == 2
                             ? kExifSizeTypeTiff420
                             : kExifSizeTypeTiff422;
    else
        data->sizeType = planar && planar->toLong() == 2 ? kExifSizeTypeTiffPlanar : kExifSizeTypeTiffChunky;
    return data;
}

template <typename OpenImage, typename ReadHead>
int ExifReader::OpenWith(OpenImage open, ReadHead head)
{
    // Closing first means that a failed Open leaves the reader closed instead of still answering
    // for the previous file.
    Close();
    PrepareExiv2();
    try {
        const auto image = open();
        if (!image.get())
            return kCannotOpen;
        bool jpeg = false;
        auto data = Data::Read(*image, &jpeg);
        if (!data)
            return kCannotOpen;
        if (jpeg) {
            const QByteArray bytes = head();
            data->sizeType = JpegSizeType(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          static_cast<std::size_t>(bytes.size()));
        }
        // Installed last, after everything that can throw, so no half-read file becomes visible to
        // the getters.
        data_ = std::move(data);
        return kOk;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return kCannotOpen;
    }
}

int ExifReader::Open(const std::string& path)
{
    return OpenWith([&] { return Exiv2::ImageFactory::open(path); },
                    [&] {
                        // One mebibyte from the start is handed to the search for the frame
                        // header, not the whole file. A file that cannot be opened here gives
                        // empty bytes.
                        QFile file(QString::fromStdString(path));
                        return file.open(QIODevice::ReadOnly) ? file.read(1 << 20) : QByteArray();
                    });
}

int ExifReader::Open(const gfx::SourceFile& source)
{
    // Empty input never reaches OpenWith, so the previous file has to be closed here as well.
    if (source.Size() == 0) {
        Close();
        return kCannotOpen;
    }
    // fromRawData wraps the source's bytes without copying them; the wrapper is used only inside
    // OpenWith, while `source` is still alive.
    return OpenWith([&] { return Exiv2::ImageFactory::open(source.Data(), static_cast<long>(source.Size())); },
                    [&] { return QByteArray::fromRawData(source.Bytes().constData(), source.Bytes().size()); });
}

void ExifReader::Close()
{
    data_.reset();
}

bool ExifReader::HasExifDirectory() const
{
    if (!data_)
        return false;
    // "Photo" is exiv2's group name for tags of the Exif directory; the ordinary TIFF tags are in
    // the group "Image".
    return std::any_of(data_->exif.begin(), data_->exif.end(),
                       [](const Exiv2::Exifdatum& datum) { return datum.groupName() == "Photo"; });
}

int ExifReader::GetImageSizeType(int* width, int* height, int* sizeType) const
{
    if (!data_)
        return kNotOpen;
    if (data_->exif.empty())
        return kNoValue;
    *width = data_->width;
    *height = data_->height;
    *sizeType = data_->sizeType;
    return kOk;
}

int ExifReader::GetThumbnailSizeType(int* width, int* height, int* sizeType) const
{
    if (!data_)
        return kNotOpen;
    // The thumbnail is decoded in full to learn its size, and the outputs are written only after
    // that worked. One that is not a JPEG is reported as chunky TIFF without looking at its
    // layout.
    try {
        const Exiv2::ExifThumbC thumbnail(data_->exif);
        const Exiv2::DataBuf bytes = thumbnail.copy();
        if (bytes.size_ <= 0)
            return kNoValue;
        const QImage picture = QImage::fromData(bytes.pData_, static_cast<int>(bytes.size_));
        if (picture.isNull())
            return kNoValue;
        *width = picture.width();
        *height = picture.height();
        *sizeType = std::strcmp(thumbnail.mimeType(), "image/jpeg") == 0
                        ? JpegSizeType(bytes.pData_, static_cast<std::size_t>(bytes.size_))
                        : kExifSizeTypeTiffChunky;
        return kOk;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return kNoValue;
    }
}

int ExifReader::GetText(ExifText which, std::string* out) const
{
    if (!data_)
        return kNotOpen;
    static constexpr const char* kKeys[] = {
        "Exif.Image.DateTime", "Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized",
        "Exif.Image.ImageDescription", "Exif.Image.Artist", "Exif.Image.Copyright",
        "Exif.Image.Copyright", "Exif.Image.Make", "Exif.Image.Model"};
    Bytes bytes;
    if (!data_->Raw(kKeys[static_cast<int>(which)], &bytes))
        return kNoValue;
    auto begin = bytes.begin();
    if (which == ExifText::Copyright2) {
        begin = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
        if (begin == bytes.end())
            return kNoValue;
        ++begin;
    }
    out->assign(begin, std::find(begin, bytes.end(), std::uint8_t{0}));
    return kOk;
}

int ExifReader::GetUserComment(std::string* out, int* code) const
{
    if (!data_)
        return kNotOpen;
    Bytes bytes;
    if (!data_->Raw("Exif.Photo.UserComment", &bytes, 8))
        return kNoValue;
    // The codes contain NULs, so they are compared as strings of explicit length 8; a plain
    // literal would end at its first NUL.
    const std::string charset(bytes.begin(), bytes.begin() + 8);
    if (charset == std::string("ASCII\0\0\0", 8))
        *code = kExifCommentAscii;
    else if (charset == std::string("JIS\0\0\0\0\0", 8))
        *code = kExifCommentJis;
    else if (charset == std::string("UNICODE\0", 8))
        *code = kExifCommentUnicode;
    else
        *code = kExifCommentUndefined;
    // Trimming stops at the end of the character code, so a comment of NULs alone becomes an empty
    // string. "ASCII\0\0\0Hi\0\0" gives "Hi" with kExifCommentAscii.
    auto end = bytes.end();
    while (end != bytes.begin() + 8 && *(end - 1) == 0)
        --end;
    out->assign(bytes.begin() + 8, end);
    return kOk;
}

int ExifReader::GetXResolution(ExifRational* out) const
{
    if (!data_)
        return kNotOpen;
    return data_->Rational("Exif.Image.XResolution", out);
}

int ExifReader::GetYResolution(ExifRational* out) const
{
    if (!data_)
        return kNotOpen;
    return data_->Rational("Exif.Image.YResolution", out);
}

int ExifReader::GetShort(ExifShort which, std::uint16_t* out) const
{
    if (!data_)
        return kNotOpen;
    // Indexed by ExifShort, so the two orders must stay the same.
    static constexpr const char* kKeys[] = {"Exif.Image.ResolutionUnit", "Exif.Image.Orientation",
                                            "Exif.Photo.ColorSpace"};
    Bytes bytes;
    if (!data_->Raw(kKeys[static_cast<int>(which)], &bytes, 2))
        return kNoValue;
    std::memcpy(out, bytes.data(), 2);
    return kOk;
}

int ExifReader::GetExifVersion(char out[4]) const
{
    if (!data_)
        return kNotOpen;
    return data_->Version("Exif.Photo.ExifVersion", out);
}

int ExifReader::GetFlashPixVersion(char out[4]) const
{
    if (!data_)
        return kNotOpen;
    return data_->Version("Exif.Photo.FlashpixVersion", out);
}

QImage ExifReader::Thumbnail() const
{
    if (!data_)
        return {};
    try {
        const Exiv2::DataBuf bytes = Exiv2::ExifThumbC(data_->exif).copy();
        if (bytes.size_ <= 0)
            return {};
        return QImage::fromData(bytes.pData_, static_cast<int>(bytes.size_));
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return {};
    }
}

}  // namespace platform
