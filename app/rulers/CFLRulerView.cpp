/*
 * Paints a ruler from the view's page geometry. Update stores scroll, size and scale and asks for
 * a paint; the paint event fills the background, draws ticks and numbers, then inverts the mouse
 * line. ScaleInput turns the page rectangle into pixels, and both ticks and labels are computed
 * from it, so numbers stay at their ticks. The edit view has to be set before an update can show
 * more than background.
 */
#include "app/rulers/CFLRulerView.h"

#include "app/view/ViewPageGeometry.h"
#include "common/Preferences.h"
#include "model/CFLJobController.h"
#include "platform/Units.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Distance of a minor tick from the ruler's outer edge; major ticks take the full depth.
constexpr int kMinorTickOffset = 12;
constexpr int kLabelPixels = 10;
// Space kept between one number and the next.
constexpr int kLabelGap = 4;

// View units (0.01 mm of the screen's logical inch) to pixels, rounded as
// the view's own mapping rounds, so ticks meet the page's edges.
int ToPixels(double viewUnits, int dpi)
{
    // With 2540 units to the inch, 1000 units at 96 dpi are 37.8, so 38 pixels.
    return static_cast<int>(std::lround(viewUnits * dpi / double(kPageUnitsPerInch)));
}

}  // namespace

CFLRulerView::CFLRulerView(bool horizontal, const CFLJobController& controller, QWidget* parent)
    : QWidget(parent), horizontal_(horizontal), controller_(controller)
{
    // Qt no longer erases the background for this widget, so the paint event must fill it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CFLRulerView::Update(int kind, int scrollX, int scrollY, int x, int y, int viewWidth, int viewHeight,
                          float scale)
{
    // Stored before the switch because MoveMarker checks its limit against the new size and scale.
    scrollX_ = scrollX;
    scrollY_ = scrollY;
    viewWidth_ = viewWidth;
    viewHeight_ = viewHeight;
    scale_ = scale;
    switch (kind) {
    case 3:
        MoveMarker(x, y);
        break;
    case 2:
        horizontal_ ? repaint() : update();
        break;
    case 1:
        horizontal_ ? update() : repaint();
        break;
    default:
        update();
        break;
    }
}

QRect CFLRulerView::MarkerStrip(int position) const
{
    return horizontal_ ? QRect(position, 0, 1, height()) : QRect(0, position, width(), 1);
}

void CFLRulerView::MoveMarker(int x, int y)
{
    const int position = horizontal_ ? x : y;
    const int limit = horizontal_ ? viewWidth_ : viewHeight_;
    // A position past the scaled view leaves the line where it was: with a width of 800 and scale
    // 0.5, 400 is taken and 401 ignored. A negative position is taken and hides the line.
    if (position > limit * scale_)
        return;
    const int old = marker_;
    marker_ = position;
    // Painting the old strip anew from the background up is what removes the previous line.
    if (old >= 0)
        update(MarkerStrip(old));
    update(MarkerStrip(marker_));
}

void CFLRulerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(kBackground));
    if (!view_ || !controller_.HasJob() || !view_->IsLayoutValid())
        return;
    DrawScale(painter);
    if (marker_ >= 0) {
        // This mode inverts what is already painted and ignores the fill colour: background 0xDE
        // becomes 0x21.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(MarkerStrip(marker_), Qt::black);
    }
}

RulerScaleInput CFLRulerView::ScaleInput() const
{
    // The view is used unchecked here; paintEvent and Labels test it before they get this far.
    const int dpi = view_->GetLogPixelsX();
    const PageToDeviceMap& pageToView = view_->GetPageToDeviceMap();
    const FlRect& page = view_->GetDeviceToPageMap().pageRect;
    RulerScaleInput input;
    input.inch = GetUnitType() != kUnitMm;
    // 10000 view units are 100 mm: at map scale 0.5 and 96 dpi this gives about 189 pixels. The
    // ruler scale is left out, as the tick positions apply it later.
    input.pixelsPer100Mm = 10000.0 * pageToView.scale * dpi / kPageUnitsPerInch;
    input.mapScale = pageToView.scale;
    input.scale = scale_;
    // View units run upwards: the page's top edge is its largest y.
    if (horizontal_) {
        input.pageOrigin = ToPixels(page.left, dpi);
        // The extent is the difference of two rounded edges, not a rounded width, so origin plus
        // extent meets the right edge exactly.
        input.pageExtent = ToPixels(page.right, dpi) - input.pageOrigin;
        input.scroll = scrollX_;
    } else {
        // Negating turns upward y into downward pixels: at 96 dpi a top of -100 and a bottom of
        // -1100 give origin 4 and extent 42 - 4 = 38. Unnegated, the extent would be negative and
        // yield no ticks.
        input.pageOrigin = ToPixels(-static_cast<double>(page.top), dpi);
        input.pageExtent = ToPixels(-static_cast<double>(page.bottom), dpi) - input.pageOrigin;
        input.scroll = scrollY_;
    }
    // Labels need the room of the largest number, which the ticks without
    // room decide.
    int largest = 0;
    // Major ticks carry their number even when it is not to be shown, so the largest is found
    // whatever the label spacing.
    for (const RulerTick& tick : ComputeRulerTicks(input))
        largest = std::max(largest, tick.label);
    input.labelRoom = QFontMetrics(LabelFont()).horizontalAdvance(QString::number(largest)) + kLabelGap;
    return input;
}

QFont CFLRulerView::LabelFont() const
{
    QFont font = QApplication::font();
    font.setPixelSize(kLabelPixels);
    return font;
}

std::vector<CFLRulerView::Label> CFLRulerView::Labels() const
{
    std::vector<Label> labels;
    if (!view_ || !controller_.HasJob() || !view_->IsLayoutValid())
        return labels;
    const QFontMetrics metrics(LabelFont());
    const int depth = horizontal_ ? height() : width();
    for (const RulerTick& tick : ComputeRulerTicks(ScaleInput())) {
        if (!tick.labelled)
            continue;
        const QString text = QString::number(tick.label);
        const int length = metrics.horizontalAdvance(text);
        // Horizontal numbers end at their tick; turned ones run up from it.
        const QRect box = horizontal_ ? QRect(tick.position - length, 0, length, depth)
                                      : QRect(0, tick.position - length, depth, length);
        labels.push_back({text, box});
    }
    return labels;
}

void CFLRulerView::DrawScale(QPainter& painter) const
{
    painter.setFont(LabelFont());
    const int depth = horizontal_ ? height() : width();
    for (const RulerTick& tick : ComputeRulerTicks(ScaleInput())) {
        const int offset = tick.major ? 0 : kMinorTickOffset;
        const int p = tick.position;
        // A tick is a white and a black line side by side; the vertical ruler has them in the
        // opposite order.
        if (horizontal_) {
            painter.fillRect(p, offset, 1, depth - offset, Qt::white);
            painter.fillRect(p + 1, offset, 1, depth - offset, Qt::black);
        } else {
            painter.fillRect(offset, p, depth - offset, 1, Qt::black);
            painter.fillRect(offset, p + 1, depth - offset, 1, Qt::white);
        }
    }
    painter.setPen(Qt::black);
    for (const Label& label : Labels()) {
        if (horizontal_) {
            painter.drawText(label.box, Qt::AlignRight | Qt::AlignTop, label.text);
        } else {
            // Turned a quarter to the left, ending at the tick.
            painter.save();
            // QRect's bottom is its last pixel, so 1 is added to reach the tick. After the turn, x
            // runs up the ruler, which is why the box's height and width change places below.
            painter.translate(0, label.box.bottom() + 1);
            painter.rotate(-90);
            painter.drawText(QRect(0, 0, label.box.height(), label.box.width()), Qt::AlignLeft | Qt::AlignTop,
                             label.text);
            painter.restore();
        }
    }
}
