/*
 * Paints a preview of one file and puts off reading it until the first paint. SetImageFile only
 * stores the path and drops the old picture; paintEvent then asks PreviewPicture, which tries the
 * Exif thumbnail, the scaled picture and the placeholder in that order. The result is kept until
 * the next SetImageFile.
 */
#include "widgets/CFLThumbnailButton.h"

#include "common/CFLImageHelper.h"
#include "model/geometry/GeometryHelpers.h"
#include "platform/images/ExifReader.h"
#include "platform/gfx/Bitmap.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

const QColor kBackground(70, 70, 70);
constexpr int kPlaceholderWidth = 199;
constexpr int kPlaceholderHeight = 151;

// Qt stacks override cursors, so each set needs exactly one restore; a copy would restore twice,
// hence no copying.
class WaitCursor {
public:
    explicit WaitCursor(bool on) : on_(on)
    {
        if (on_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (on_)
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool on_;
};

// Exhausted memory ends here: a paint event lets nothing through.
QImage ExifThumbnail(const std::string& path)
{
    try {
        platform::ExifReader reader;
        // A null image sends PreviewPicture on to the full picture.
        if (reader.Open(path) != platform::ExifReader::kOk)
            return {};
        return reader.Thumbnail();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

QImage ScaledPicture(const std::string& path, bool waitCursor)
{
    // Lives to the end of the function, so the early return restores the cursor too.
    const WaitCursor wait(waitCursor);
    constexpr int kBox = CFLThumbnailButton::kThumbnailSize;
    CFLImageHelper helper;
    const std::unique_ptr<gfx::Bitmap> bitmap =
        helper.LoadBitmapForBox(path.c_str(), true, nullptr, nullptr, kBox, kBox);
    if (!bitmap || bitmap->DecodeFailed())
        return {};
    // The longer side becomes 120: a 400 x 300 bitmap ends as 120 x 90.
    return bitmap->Image().scaled(kBox, kBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The picture's aspect in the box, at least one pixel each way, centred.
QRect FittedRect(const QSize& picture, const QRect& box)
{
    FlSize fitted;
    FitSizeInside(picture.width(), picture.height(), box.width(), box.height(), &fitted);
    // The cast cuts fractions off: a 1000 x 2 picture in a box of 120 would be 0.24 high, thus 0,
    // and is raised to 1. A 120 x 90 picture in a 120 x 120 box starts 15 pixels down.
    const int width = std::max(1, static_cast<int>(fitted.cx));
    const int height = std::max(1, static_cast<int>(fitted.cy));
    return QRect(box.left() + (box.width() - width) / 2, box.top() + (box.height() - height) / 2, width, height);
}

}  // namespace

CFLThumbnailButton::CFLThumbnailButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void CFLThumbnailButton::SetImageFile(const QString& path)
{
    imagePath_ = path;
    empty_ = false;
    // Makes the next paint read again, even for the same path.
    read_ = false;
    picture_ = QImage();
    update();
}

void CFLThumbnailButton::SetEmpty()
{
    empty_ = true;
    update();
}

bool CFLThumbnailButton::SetWaitCursorMode(bool on)
{
    // The old setting is returned so that a caller can put it back.
    return std::exchange(waitCursorMode_, on);
}

QSize CFLThumbnailButton::sizeHint() const
{
    return {kThumbnailSize + 2 * kInset, kThumbnailSize + 2 * kInset};
}

QImage CFLThumbnailButton::PreviewPicture(const QString& path, bool waitCursor)
{
    const QFileInfo info(path);
    // Tested before exists(), which is true for folders as well and would lead them to the
    // placeholder.
    if (info.isDir())
        return {};
    if (info.exists()) {
        const std::string native = path.toStdString();
        QImage picture = ExifThumbnail(native);
        if (picture.isNull())
            picture = ScaledPicture(native, waitCursor);
        if (!picture.isNull())
            return picture;
    }
    return Placeholder();
}

QImage CFLThumbnailButton::Placeholder()
{
    QImage image(kPlaceholderWidth, kPlaceholderHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before the drawing goes over it.
    image.fill(Qt::white);
    QPainter painter(&image);
    QSvgRenderer(QStringLiteral(":/folimo/pictures/preview-placeholder.svg")).render(&painter);
    return image;
}

void CFLThumbnailButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (empty_)
        return;
    if (!read_) {
        picture_ = PreviewPicture(imagePath_, waitCursorMode_);
        // Set even when the picture is null, so a folder is not looked up again at every paint.
        read_ = true;
    }
    if (picture_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FittedRect(picture_.size(), rect().adjusted(kInset, kInset, -kInset, -kInset)), picture_);
}
