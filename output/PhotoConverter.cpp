/*
 * Makes the small JPEG copies in one pass: load near the box size, scale to fit, save, then stamp
 * the source's time on the result. Each step that fails ends the conversion with its own result
 * code, except the time stamp.
 */
#include "output/PhotoConverter.h"

#include "common/CFLImageHelper.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ImagingHelpers.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// The stored index of high quality bilinear drawing.
constexpr int kHighQualityBilinear = 7;
constexpr long kExchangeJpegQuality = 100;

}  // namespace

PhotoConverter::Result PhotoConverter::Convert(const std::string& source, const std::string& target) const
{
    const QFileInfo sourceInfo(QString::fromStdString(source));
    if (!sourceInfo.isFile())
        return kSourceMissing;
    const QDateTime modified = sourceInfo.lastModified();

    CFLImageHelper helper;
    const auto photo = helper.LoadBitmapForBox(source.c_str(), false, nullptr, nullptr, boxWidth_, boxHeight_);
    if (!photo || photo->DecodeFailed())
        return kSourceUnreadable;
    const auto fitted = ScaleBitmapToFit(photo.get(), boxWidth_, boxHeight_, kHighQualityBilinear);
    if (!fitted || fitted->DecodeFailed())
        return kSourceUnreadable;
    // A failed save may leave something under the target name; removing it is up to the caller.
    if (!SaveBitmapWithQuality(fitted.get(), target.c_str(), "image/jpeg", kExchangeJpegQuality))
        return kNotWritten;

    // Done after saving, since writing the file sets a new time. ReadWrite opens it without
    // emptying it. A time that cannot be set still counts as converted.
    QFile written(QString::fromStdString(target));
    if (modified.isValid() && written.open(QIODevice::ReadWrite))
        written.setFileTime(modified, QFileDevice::FileModificationTime);
    return kConverted;
}
