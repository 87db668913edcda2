// Items, text, outlines, handles and drag feedback, each handed to its painter.
#include "view/proxy/CFLViewProxy.h"

#include "model/CmdResult.h"
#include "platform/gfx/QtTextMeasurer.h"
#include "platform/gfx/Dc.h"
#include "view/window/ViewMapping.h"

#include <cstdlib>

// The new and the previous shape come in together, each with its own angle. Nothing is remembered
// in this method, so the caller has to keep the last shape it showed and pass it back on the next
// move.
int CFLViewProxy::DrawRectFeedback(gfx::Dc* dc, const FlRect& newRect, const FlRect& previousRect, int shapeKind,
                                   float newAngle, float previousAngle)
{
    return feedback_.DrawRectFeedback(dc, newRect, previousRect, shapeKind, newAngle, previousAngle);
}

int CFLViewProxy::DrawLineFeedback(gfx::Dc* dc, const FlPoint& newStart, const FlPoint& newEnd,
                                   const FlPoint& previousStart, const FlPoint& previousEnd, float newAngle,
                                   float previousAngle)
{
    return feedback_.DrawLineFeedback(dc, newStart, newEnd, previousStart, previousEnd, newAngle, previousAngle);
}

// One pair of end points serves both rotations, so only the angle may differ between the two
// states; DrawLineFeedback instead takes separate end points for each state.
int CFLViewProxy::DrawLineRotateFeedback(gfx::Dc* dc, const FlPoint& start, const FlPoint& end, float newRotation,
                                         float previousRotation, float lineAngle, bool aboutOwnCentre,
                                         const FlPoint& pivot)
{
    return feedback_.DrawLineRotateFeedback(dc, start, end, newRotation, previousRotation, lineAngle, aboutOwnCentre,
                                            pivot);
}

// As with the line version, a single rectangle stands for both the new and the previous rotation,
// and ownAngle is passed apart from them.
int CFLViewProxy::DrawRectRotateFeedback(gfx::Dc* dc, const FlRect& rect, int shapeKind, float newRotation,
                                         float previousRotation, float ownAngle, bool aboutOwnCentre,
                                         const FlPoint& pivot)
{
    return feedback_.DrawRectRotateFeedback(dc, rect, shapeKind, newRotation, previousRotation, ownAngle,
                                            aboutOwnCentre, pivot);
}

int CFLViewProxy::DrawCurvedTextFeedback(gfx::Dc* dc, const CFLTrackerTextFrame* newFrame,
                                         const CFLTrackerTextFrame* previousFrame)
{
    return feedback_.DrawCurvedTextFeedback(dc, newFrame, previousFrame);
}

void CFLViewProxy::DrawSizeHandle(gfx::Dc* dc, const CFLAbstractHandle* handle)
{
    selection_.DrawSizeHandle(dc, handle);
}

void CFLViewProxy::DrawRotateHandle(gfx::Dc* dc, const CFLAbstractHandle* handle)
{
    selection_.DrawRotateHandle(dc, handle);
}

int CFLViewProxy::DrawTrackerOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker)
{
    return selection_.DrawTrackerOutline(dc, tracker);
}

// The unnamed int has no effect. This method, DrawTrackerOutline and DrawFrameOutline all end in
// the same painter call, so a change to that painter shows in all three.
int CFLViewProxy::DrawRectOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker, int)
{
    return selection_.DrawTrackerOutline(dc, tracker);
}

int CFLViewProxy::DrawFrameOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker)
{
    return selection_.DrawTrackerOutline(dc, tracker);
}

// Text frames have a painter call of their own; the int is ignored here too.
int CFLViewProxy::DrawTextFrameOutline(gfx::Dc* dc, const CFLTrackerTextFrame* frame, int)
{
    return selection_.DrawTextFrameOutline(dc, frame);
}

int CFLViewProxy::DrawPhotoFrame(gfx::Dc* dc, CFLItemPhoto* photo, CFLTrackerPhotoFrame* frame)
{
    return pictures_.DrawPhotoFrame(dc, photo, frame);
}

// Converts a page size to device pixels in two steps: page to view units by the window's map, then
// view units to pixels by the Dc. The result therefore depends on the mapping of the Dc that is
// passed in.
FlSize CFLViewProxy::DevicePixels(const gfx::Dc& dc, const FlSize& pageSize) const
{
    // The page map is dereferenced below, so without the maps the answer is a default size and not
    // a measurement.
    if (!HasMaps())
        return {};
    const FlSize pixels = dc.LPtoDP(setup_.pageToView->ScaleSize(pageSize.cx, pageSize.cy));
    // A mapping whose vertical axis points up, as HiMetric's does, can turn a height negative: 300
    // by -200 becomes 300 by 200.
    return {std::abs(pixels.cx), std::abs(pixels.cy)};
}

int CFLViewProxy::DrawFigure(gfx::Dc* dc, CFLItemFigure* item, int figureKind)
{
    return figures_.DrawFigure(dc, item, figureKind);
}

int CFLViewProxy::DrawLine(gfx::Dc* dc, CFLItemLine* item) { return figures_.DrawLine(dc, item); }

int CFLViewProxy::DrawGuide(gfx::Dc* dc, CFLItemGuide* item) { return figures_.DrawGuide(dc, item); }

int CFLViewProxy::DrawImage(gfx::Dc* dc, CFLItemImage* item) { return pictures_.DrawImage(dc, item); }

// Draws nothing and ignores both arguments. The result only tells whether the view is ready:
// kCmdOk with a window and maps, kCmdMissing otherwise.
int CFLViewProxy::DrawShadow(gfx::Dc*, CFLItemShadow*)
{
    return setup_.viewWindow && HasMaps() ? kCmdOk : kCmdMissing;
}

int CFLViewProxy::DrawShadowImage(gfx::Dc* dc, CFLItemShadowImage* item)
{
    return pictures_.DrawShadowImage(dc, item);
}

const gfx::TextMeasurer& CFLViewProxy::GetTextMeasurer() const
{
    // Built on the first call and shared by all proxies from then on, so the returned reference
    // outlives any one of them. It is const because every caller gets the same object.
    static const gfx::QtTextMeasurer measurer;
    return measurer;
}

// SetTextEditorFont relies on this result too: false there means that the editor's font is not
// changed.
bool CFLViewProxy::GetTextFont(gfx::Font* out, CFLItemText* item) const { return text_.GetTextFont(out, item); }

FlSize CFLViewProxy::DrawTextLine(gfx::Graphics* graphics, const QString& line, const gfx::Font& font,
                                  const gfx::Brush& brush, const FlRect& lineRect, int y, int alignment,
                                  const TextAttr& style)
{
    return text_.DrawTextLine(graphics, line, font, brush, lineRect, y, alignment, style);
}

int CFLViewProxy::DrawText(gfx::Dc* dc, CFLItemText* item) { return text_.DrawText(dc, item); }

int CFLViewProxy::DrawCurvedText(gfx::Dc* dc, CFLItemText* item, int curve)
{
    return text_.DrawCurvedText(dc, item, curve);
}

int CFLViewProxy::DrawCurvedTextFrame(gfx::Dc* dc, CFLItemText* item) { return text_.DrawCurvedTextFrame(dc, item); }

void CFLViewProxy::DrawCurveGuide(gfx::Dc* dc, const CFLTrackerTextFrame* frame) { text_.DrawCurveGuide(dc, frame); }
