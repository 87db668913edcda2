#pragma once

#include <QColor>
#include <QImage>

class QPainter;

// A picture whose magenta pixels, RGB(255, 0, 255), are transparent: the
// panes' buttons, the menus' command pictures and the TrueType mark. The key
// colour becomes alpha when loaded, so drawing leaves the destination alone
// exactly where the picture had magenta, whatever other colours it holds.
class CFLBitmap {
public:
    static constexpr QRgb kKeyColour = 0xFFFF00FFu;

    // Loads picture `id`; a missing picture leaves the object empty. False
    // when empty.
    bool LoadTransparent(int id);
    // The same from an image in hand (pictures made by code, tests).
    bool LoadTransparent(const QImage& image);

    bool IsEmpty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // The picture with the key pixels transparent; null when empty.
    const QImage& Image() const { return image_; }

    // In its own size at (x, y); an empty object draws nothing.
    void DrawTransparent(QPainter& painter, int x, int y) const;
    // The picture's shape in one colour (the greyed look of a disabled
    // command); key pixels stay transparent.
    void DrawShape(QPainter& painter, int x, int y, const QColor& colour) const;

private:
    QImage image_;
};
