#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>

#include <memory>

namespace gfx {

class Dc;

// The pixels of the page view's window, kept in an image of the client size.
// Drawing goes into the image through a window Dc, at once, as the page code
// expects of a window; the widget's paint handler then only copies the parts
// that changed to the screen. Besides those changed parts the surface keeps
// the update region: the areas the window system asked to be repainted.
class ViewSurface {
public:
    explicit ViewSurface(QSize clientSize = QSize(), int logicalDpi = 96);
    ~ViewSurface();

    // A new image of the new size, filled with the background colour; all of
    // it needs painting and copying.
    void Resize(QSize clientSize);
    QSize ClientSize() const { return image_.size(); }
    const QImage& Image() const { return image_; }
    int LogicalDpi() const { return dpi_; }

    // The window Dc, drawing straight into the image. There is one at a time:
    // nullptr while the previous one is still out. Giving it back marks what
    // it drew as changed.
    Dc* GetDc();
    void ReleaseDc(Dc* dc);

    void Invalidate(const QRegion& region);
    void InvalidateAll();
    QRegion UpdateRegion() const { return update_; }
    void Validate() { update_ = QRegion(); }

    // Parts of the image that changed since the last hand-over.
    void MarkChanged(const QRegion& region);
    QRegion ChangedRegion() const { return changed_; }
    // For the paint handler: what to copy to the screen, cleared on the way.
    QRegion TakeChangedRegion();

private:
    QImage image_;
    int dpi_;
    QRegion update_;
    QRegion changed_;
    std::unique_ptr<Dc> dc_;
};

}  // namespace gfx
