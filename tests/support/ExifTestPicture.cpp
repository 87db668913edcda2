/*
 * Saves a picture as JPEG through Qt, then reopens that file with exiv2 and adds the Exif data to
 * it. Most tags are assigned as text, numbers or fractions; AddRaw handles those whose exact type
 * and bytes matter. The overload without a picture paints a plain one and hands over to the other.
 */
#include "support/ExifTestPicture.h"

#include <QBuffer>
#include <QImage>
#include <QString>

#include <exiv2/exiv2.hpp>

namespace {

QByteArray ThumbnailJpeg()
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// The list keeps its own copy of the value, so the local one may go. Adding does not look for an
// entry with the same key: a second call would leave two.
void AddRaw(Exiv2::ExifData& exif, const char* key, Exiv2::TypeId type, const void* bytes, long size)
{
    Exiv2::DataValue value(type);
    value.read(static_cast<const Exiv2::byte*>(bytes), size, Exiv2::littleEndian);
    exif.add(Exiv2::ExifKey(key), &value);
}

}  // namespace

bool WriteExifTestJpeg(const std::string& path, const ExifTestValues& values)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(qRgb(30, 60, 90));
    return WriteExifTestJpeg(path, picture, values);
}

bool WriteExifTestJpeg(const std::string& path, const QImage& picture, const ExifTestValues& values)
{
    if (!picture.save(QString::fromStdString(path), "JPEG", 85))
        return false;
    // exiv2 reports errors by throwing. After one, the result is false but the JPEG saved above
    // stays on disk.
    try {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        Exiv2::ExifData& exif = image->exifData();
        exif["Exif.Image.Make"] = "Maker";
        exif["Exif.Image.Model"] = "Model 7";
        exif["Exif.Image.Artist"] = "A. Photographer";
        exif["Exif.Image.ImageDescription"] = "Harbour";
        exif["Exif.Image.DateTime"] = "2024:05:06 07:08:09";
        exif["Exif.Photo.DateTimeOriginal"] = "2024:05:06 07:08:10";
        exif["Exif.Photo.DateTimeDigitized"] = "2024:05:06 07:08:11";
        exif["Exif.Image.XResolution"] = Exiv2::URational(values.xResolution[0], values.xResolution[1]);
        exif["Exif.Image.YResolution"] = Exiv2::URational(values.yResolution[0], values.yResolution[1]);
        // The 16-bit type makes exiv2 store a short; a plain int would become a signed long.
        exif["Exif.Image.ResolutionUnit"] = std::uint16_t{2};
        exif["Exif.Image.Orientation"] = values.orientation;
        exif["Exif.Photo.ColorSpace"] = values.colorSpace;
        // exiv2 takes the charset prefix off and stores an 8-byte character code in its place,
        // before the text.
        exif["Exif.Photo.UserComment"] = "charset=Ascii " + values.comment;
        AddRaw(exif, "Exif.Photo.ExifVersion", Exiv2::undefined, values.version.data(),
               static_cast<long>(values.version.size()));
        // sizeof counts the inner null and the closing one: 12 + 1 + 6 + 1 = 20 bytes. Assigned as
        // a C string, the text would end after "Photographer".
        const char copyright[] = "Photographer\0Editor";
        AddRaw(exif, "Exif.Image.Copyright", Exiv2::asciiString, copyright, sizeof copyright);
        if (values.thumbnail) {
            const QByteArray small = ThumbnailJpeg();
            Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(small.constData()),
                                                   static_cast<long>(small.size()));
        }
        image->writeMetadata();
        return true;
    } catch (...) {
        return false;
    }
}
