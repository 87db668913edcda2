/*
 * Holds the rulers, corner and view in a grid and decides how deep the rulers are. Each position
 * update goes to both rulers first, then DecideRulerSize weighs scale, wish and job, and ApplySize
 * carries out the result. The wish and the applied size are kept apart, so rulers hidden by a
 * small scale can return.
 */
#include "app/rulers/CFLRulerWnd.h"

#include "app/rulers/CFLRulerCornerView.h"
#include "app/rulers/CFLRulerView.h"
#include "app/rulers/RulerScale.h"
#include "model/CFLJobController.h"

#include <QGridLayout>

CFLRulerWnd::CFLRulerWnd(QWidget* parent, const CFLJobController& controller)
    : QWidget(parent),
      controller_(controller),
      grid_(new QGridLayout(this)),
      corner_(new CFLRulerCornerView(this)),
      top_(new CFLRulerView(true, controller, this)),
      left_(new CFLRulerView(false, controller, this))
{
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->addWidget(corner_, 0, 0);
    grid_->addWidget(top_, 0, 1);
    grid_->addWidget(left_, 1, 0);
    grid_->setRowStretch(1, 1);
    grid_->setColumnStretch(1, 1);
    // The applied size starts at -1, so even this hidden size of 0 is really set.
    ApplySize(false);
}

void CFLRulerWnd::SetEditView(QWidget* view, const ViewPageGeometry* geometry)
{
    view_ = geometry;
    for (QWidget* part : {static_cast<QWidget*>(corner_), static_cast<QWidget*>(top_), static_cast<QWidget*>(left_)})
        part->setFocusProxy(view);
    top_->SetEditView(geometry);
    left_->SetEditView(geometry);
    // The index is negative only for a view not yet in the grid, so setting the same view again
    // adds no second entry.
    if (view && grid_->indexOf(view) < 0)
        grid_->addWidget(view, 1, 1);
}

void CFLRulerWnd::ShowRulers(bool show, bool store)
{
    // Without storing, the size holds only until an update decides otherwise.
    if (store)
        shownFlag_ = show;
    ApplySize(show);
}

void CFLRulerWnd::UpdateRulers(int kind, int scrollX, int scrollY, int x, int y, int viewWidth, int viewHeight,
                               float scale)
{
    for (CFLRulerView* ruler : {top_, left_}) {
        // The view must be set first, since Update may paint at once.
        ruler->SetEditView(view_);
        ruler->Update(kind, scrollX, scrollY, x, y, viewWidth, viewHeight, scale);
    }
    const RulerSizeDecision decision =
        DecideRulerSize(viewWidth, viewHeight, scale, shownFlag_, controller_.HasJob());
    if (decision.clearShownFlag)
        shownFlag_ = false;
    if (decision.change)
        ApplySize(decision.shown);
}

void CFLRulerWnd::ApplySize(bool shown)
{
    const int size = shown ? kRulerSize : 0;
    // Updates come often; an unchanged size must not lay out the grid again.
    if (size == appliedSize_)
        return;
    appliedSize_ = size;
    corner_->setFixedSize(size, size);
    top_->setFixedHeight(size);
    left_->setFixedWidth(size);
    grid_->setSpacing(shown ? kRulerSpacing : kHiddenRulerSpacing);
}
