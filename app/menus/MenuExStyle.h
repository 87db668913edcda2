#pragma once

#include <QProxyStyle>

class QFontMetrics;

// The look of the owner-drawn popups: every item 19 pixels high at least,
// the command's picture (CFLMenuBitmap) in a 20-pixel column, the label at
// the left and the accelerator right-aligned, disabled items embossed and
// their pictures grey. Colours come from the menu's palette.
class MenuExStyle : public QProxyStyle {
    Q_OBJECT

public:
    // The item's size for its text (label, then after a tab the accelerator)
    // in the menu font.
    static QSize MeasureItem(const QString& text, bool separator, const QFontMetrics& metrics);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
