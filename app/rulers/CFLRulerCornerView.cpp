/*
 * Fills the corner with the rulers' background colour at every paint, so it matches them.
 */
#include "app/rulers/CFLRulerCornerView.h"

#include "app/rulers/CFLRulerView.h"

#include <QPainter>

CFLRulerCornerView::CFLRulerCornerView(QWidget* parent) : QWidget(parent) {}

void CFLRulerCornerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(CFLRulerView::kBackground));
}
