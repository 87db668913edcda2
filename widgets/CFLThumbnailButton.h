#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QString>

// The preview of the photo file selection: the file's Exif thumbnail, else
// the picture itself at 120 pixels, fitted 2 pixels inside the button on
// grey. A file that gives no picture shows the placeholder; a folder shows
// only the grey. The picture is read once per file, not at every paint.
class CFLThumbnailButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kThumbnailSize = 120;
    static constexpr int kInset = 2;

    explicit CFLThumbnailButton(QWidget* parent = nullptr);

    // The file to show; clears the empty mark.
    void SetImageFile(const QString& path);
    // Shows only the background until the next file.
    void SetEmpty();
    bool IsEmpty() const { return empty_; }
    // Whether reading a picture shows the wait cursor; the previous setting.
    bool SetWaitCursorMode(bool on);

    QSize sizeHint() const override;

    // The picture shown for a file: null for a folder.
    static QImage PreviewPicture(const QString& path, bool waitCursor);
    // Picture 129, 199 x 151.
    static QImage Placeholder();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString imagePath_;
    bool empty_ = true;
    bool waitCursorMode_ = false;
    bool read_ = false;
    QImage picture_;
};
