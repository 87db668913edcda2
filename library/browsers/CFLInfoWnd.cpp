/*
 * Lays out, places and paints a small pop-up of label and value rows. The constructor fixes the
 * font and derives the row height, label width and window size from it, so the later steps only
 * read these. ShowAt gathers the screens, lets PlaceBeside choose the corner, then moves and shows
 * the window. Painting and ShownValue both take the value column from ValueRect, so the text is
 * shortened to the width it is drawn in.
 */
#include "library/browsers/CFLInfoWnd.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

constexpr QRgb kInfoBackground = qRgb(255, 255, 231);
constexpr int kInfoMargin = 6;
constexpr int kRowGap = 4;
constexpr int kBottomRoom = 2;
constexpr double kPointSize = 8.5;

// The screen that shows the item: the one holding its centre, else the one
// holding most of it, else the first.
QRect ScreenOf(const QRect& item, const QList<QRect>& screens)
{
    const QPoint centre = item.center();
    for (const QRect& screen : screens) {
        if (screen.contains(centre))
            return screen;
    }
    // `screens` must not be empty here; PlaceBeside returns before the call when it is.
    QRect best = screens.front();
    // Starting below zero lets the first screen win even when no screen overlaps the item; on
    // equal areas the earlier one stays.
    long long bestArea = -1;
    for (const QRect& screen : screens) {
        const QRect common = screen.intersected(item);
        const long long area = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

}  // namespace

CFLInfoWnd::CFLInfoWnd(std::vector<Row> rows, int labelSpaces, int valueRight, int width)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , rows_(std::move(rows))
    , valueRight_(valueRight)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    font_ = QApplication::font();
    font_.setPointSizeF(kPointSize);
    setFont(font_);
    const QFontMetrics metrics(font_);
    rowHeight_ = metrics.height();
    labelWidth_ = metrics.horizontalAdvance(QString(labelSpaces, QLatin1Char(' ')));
    // Three rows of height 14 give 6 + 3 * (14 + 4) + 2 = 62 pixels.
    const int count = static_cast<int>(rows_.size());
    // The rows with their gaps below the top margin, and a little room under
    // the last gap.
    setFixedSize(width, kInfoMargin + count * (rowHeight_ + kRowGap) + kBottomRoom);
}

CFLInfoWnd::~CFLInfoWnd() = default;

const QString& CFLInfoWnd::Missing()
{
    static const QString missing = QStringLiteral("-");
    return missing;
}

QPoint CFLInfoWnd::PlaceBeside(const QRect& item, const QSize& size, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return item.bottomLeft();
    const QRect screen = ScreenOf(item, screens);
    // One past the last pixel, unlike QRect::right(), which is one less.
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    const int itemBottom = item.y() + item.height();
    const int width = size.width();
    const int height = size.height();

    int x = item.x() + width < screenRight ? item.x() : screenRight - width;
    // A pop-up wider than the screen starts at the left edge and loses its right end.
    x = std::max(x, screen.x());
    // On a screen from 0 to 1000 with the item from 300 to 500, a height of 600 fits neither way:
    // 300 would be cut above and 100 below, so it ends at the bottom edge, y = 400, and covers
    // part of the item.
    int y = 0;
    if (itemBottom + height < screenBottom)
        y = itemBottom;
    else if (item.y() - height > screen.y())
        y = item.y() - height;
    else if (height - (item.y() - screen.y()) > itemBottom + height - screenBottom)
        y = screenBottom - height;
    else
        y = screen.y();
    return {x, y};
}

bool CFLInfoWnd::ShowAt(const QRect& item)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    if (screens.isEmpty())
        return false;
    move(PlaceBeside(item, size(), screens));
    show();
    return isVisible();
}

QRect CFLInfoWnd::ValueRect(int row) const
{
    // `valueRight_` counts from the margin: with a label width of 60 and a `valueRight_` of 200,
    // the column starts at 66, is 140 wide and ends at 206.
    return {labelWidth_ + kInfoMargin, kInfoMargin + row * (rowHeight_ + kRowGap), valueRight_ - labelWidth_, rowHeight_};
}

QString CFLInfoWnd::ShownValue(int row) const
{
    // A row out of range gives an empty string.
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return {};
    return QFontMetrics(font_).elidedText(rows_[row].value, Qt::ElideRight, ValueRect(row).width());
}

void CFLInfoWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(kInfoBackground));
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the rectangle's size, so without the shrinking
    // its right and bottom sides would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(font_);
    const QFontMetrics metrics(font_);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        const QRect value = ValueRect(row);
        const QRect label(kInfoMargin, value.y(), labelWidth_, rowHeight_);
        painter.drawText(label, flags, metrics.elidedText(rows_[row].label, Qt::ElideRight, label.width()));
        painter.drawText(value, flags, ShownValue(row));
    }
}
