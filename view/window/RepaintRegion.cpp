#include "view/window/RepaintRegion.h"

#include "view/proxy/CFLViewServices.h"

#include <QPolygon>

#include <algorithm>
#include <cstdlib>

namespace {

// Repainted rectangles grow by this many device pixels on every side, to
// take in anti-aliased edges and handles.
constexpr int kRepaintMargin = 5;

// A device rectangle with its edges in order, as a region takes it.
QRect DeviceRect(const FlRect& r)
{
    const int left = std::min(r.left, r.right);
    const int top = std::min(r.top, r.bottom);
    return QRect(left, top, std::abs(r.right - r.left), std::abs(r.bottom - r.top));
}

}  // namespace

QRegion& RepaintRegion::Pending()
{
    if (!region_)
        region_.emplace();
    return *region_;
}

void RepaintRegion::Start(const CFLViewServices& window)
{
    Pending();
    const QRegion waiting = window.GetUpdateRegion();
    if (!waiting.isEmpty())
        Pending() |= waiting;
}

void RepaintRegion::AddGrown(const FlRect& device)
{
    Pending() |= DeviceRect(device).adjusted(-kRepaintMargin, -kRepaintMargin, kRepaintMargin, kRepaintMargin);
}

void RepaintRegion::Add(const FlRect& device) { Pending() |= DeviceRect(device); }

void RepaintRegion::Replace(const QPolygon& polygon) { region_ = QRegion(polygon, Qt::OddEvenFill); }
