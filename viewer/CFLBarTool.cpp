/*
 * Places a counter and a zoom text at the right end of a bar of fixed height. Both labels are
 * positioned by hand from the bar's width, so they are placed again on a resize, and the zoom also
 * when the counter appears or goes.
 */
#include "viewer/CFLBarTool.h"

#include "viewer/CFLDlgToolButton.h"
#include "viewer/ToolButtonRules.h"

#include <QLabel>

namespace flviewer {

namespace {

constexpr int kTextTop = 12;
constexpr int kCounterRight = 16;
// The zoom stands left of a shown counter.
constexpr int kZoomRightBesideCounter = 96;

// The label's size is fixed and its text right-aligned, so a new text needs no new placing.
QLabel* RightAlignedText(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->resize(DluX(40), DluY(12));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colours);
    return label;
}

}  // namespace

CFLBarTool::CFLBarTool(QWidget* parent)
    : QWidget(parent),
      counter_(RightAlignedText(this, "counter", QStringLiteral("xx/xx"))),
      zoom_(RightAlignedText(this, "zoom", QStringLiteral("xxx%")))
{
    setObjectName(QStringLiteral("topBar"));
    setFixedHeight(kHeight);
}

void CFLBarTool::ShowCounter(bool show)
{
    // PlaceZoom reads this flag, so it is set first.
    counterShown_ = show;
    counter_->setVisible(show);
    PlaceZoom();
}

void CFLBarTool::SetCounterText(const QString& text)
{
    counter_->setText(text);
}

void CFLBarTool::ShowZoomText(bool show)
{
    zoomShown_ = show;
    zoom_->setVisible(show);
}

void CFLBarTool::SetZoomText(const QString& text)
{
    zoom_->setText(text);
}

void CFLBarTool::PlaceCounter()
{
    counter_->move(width() - kCounterRight - counter_->width(), kTextTop);
}

void CFLBarTool::PlaceZoom()
{
    // On a bar 800 wide the zoom ends at x 704 beside the counter and at 784 without it.
    const int right = counterShown_ ? kZoomRightBesideCounter : kCounterRight;
    zoom_->move(width() - right - zoom_->width(), kTextTop);
}

void CFLBarTool::PlaceTexts()
{
    PlaceCounter();
    PlaceZoom();
}

QString CFLBarTool::CounterText() const
{
    return counter_->text();
}

QString CFLBarTool::ZoomText() const
{
    return zoom_->text();
}

bool CFLBarTool::Marked() const
{
    // Unmarked until SetToolButtons has handed over the strip.
    return buttons_ && buttons_->Marked();
}

void CFLBarTool::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceTexts();
}

}  // namespace flviewer
