/*
 * Stands in for the view so that model code can run without a window, and adds a fixture that puts
 * trackers on the page of a one-page job. A test sets public fields to choose the answers, runs
 * the model, then reads other fields to see what was asked for. Some state works both ways: what a
 * setter such as SetZoom or ShowGrid stores is what a getter or the test reads later. Counters and
 * lists only grow, since nothing here resets them, so a test that needs a fresh count must clear
 * them itself.
 */
#pragma once

#include "model/CFLJob.h"
#include "model/records/JobPaperInfo.h"
#include "model/CFLAbstractViewProxy.h"
#include "model/trackers/SelectionCounts.h"

#include "ModelFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFLAbstractHandle;

// A view adapter with chosen metrics, as the view would compute them from its
// maps, that records what it is asked to repaint and draw.
class FakeViewProxy : public CFLAbstractViewProxy {
public:
    bool ResetZoom() override
    {
        // Counted before the answer is given, so a reset that is answered with false still shows
        // up in the count.
        ++zoomResets;
        return zoomAnswer;
    }
    bool ShowGrid(bool show) override
    {
        gridShown = show;
        return true;
    }
    bool IsGridShown() const override { return gridShown; }
    bool GetGridPitch(int* out) const override
    {
        *out = gridPitch;
        return true;
    }
    bool ShowFrameNumbers(bool show) override
    {
        frameNumbersShown = show;
        return true;
    }
    bool AreFrameNumbersShown() const override { return frameNumbersShown; }
    // Orientation 2 switches the horizontal guides; every other value falls through to the
    // vertical ones. The request is logged with its raw orientation, so a test can still tell an
    // unexpected value from the usual one.
    void ShowGuides(int orientation, bool show) override
    {
        guideRequests.push_back({orientation, show});
        (orientation == 2 ? horizontalGuidesShown : verticalGuidesShown) = show;
    }
    bool AreHorizontalGuidesShown() const override { return horizontalGuidesShown; }
    bool AreVerticalGuidesShown() const override { return verticalGuidesShown; }
    // The visible rectangle while `visible` says the view can tell it.
    bool GetVisibleRect(FlRect* out) const override
    {
        // With `visible` false the caller's rectangle is left as it was, so a caller must look at
        // the result before using it.
        if (visible)
            *out = visibleRect;
        return visible;
    }

    bool SetZoom(int value) override
    {
        zoom = value;
        return true;
    }
    bool SetCursorKind(int hitCode, bool) override
    {
        cursorKind = hitCode;
        return true;
    }
    bool DrawPage(CFLPage* page, gfx::Dc*) override
    {
        drawnPages.push_back(page);
        return true;
    }
    bool SetGridPitch(float inches) override
    {
        // The pitch is held in whole units of 2540 to the inch. Adding 0.5 before the cast rounds
        // a positive value to the nearest unit: 0.3 inches gives 762, where plain truncation could
        // lose a unit to float error.
        gridPitch = static_cast<int>(inches * 2540.0f + 0.5f);
        return true;
    }
    bool GetVisiblePageArea(FlRect* out) const override { return GetVisibleRect(out); }
    bool IsAutoRotateEnabled() const override { return autoRotate; }
    // The name is written even when it is empty; only the result tells the caller that there is no
    // default font.
    bool GetDefaultFontName(std::string* out) const override
    {
        *out = defaultFont;
        return !defaultFont.empty();
    }
    void RefreshPhotoPalette() override { ++paletteRefreshes; }
    // The dialogs answer false at once and touch neither the trackers nor the command, so no test
    // waits for input.
    bool RunBrightnessContrastDialog(std::vector<CFLAbstractTracker*>, CFLCmdRetouch*) override { return false; }
    bool RunCropDialog(std::vector<CFLAbstractTracker*>, CFLCmdRetouch*) override { return false; }
    bool RunSepiaMonochromeDialog(std::vector<CFLAbstractTracker*>, CFLCmdRetouch*) override { return false; }
    bool RunSoftEdgeDialog(std::vector<CFLAbstractTracker*>, CFLCmdRetouch*) override { return false; }
    bool RunTranslateColorDialog(std::vector<CFLAbstractTracker*>, CFLCmdRetouch*) override { return false; }
    bool ShowTextProperties() override
    {
        ++textPaletteRequests;
        return true;
    }
    int DrawRectFeedback(gfx::Dc*, const FlRect& newRect, const FlRect&, int, float, float) override
    {
        // Only the new rectangle is kept. The previous one passed beside it is ignored, so a test
        // cannot check from here what was erased.
        rectFeedback.push_back(newRect);
        return 1;
    }
    int DrawLineFeedback(gfx::Dc*, const FlPoint& newStart, const FlPoint&, const FlPoint&, const FlPoint&, float,
                         float) override
    {
        lineFeedback.push_back(newStart);
        return 1;
    }
    int DrawLineRotateFeedback(gfx::Dc*, const FlPoint&, const FlPoint&, float newRotation, float, float, bool,
                               const FlPoint&) override
    {
        rotateFeedback.push_back(newRotation);
        return 1;
    }
    // Shares its list with DrawLineRotateFeedback, so the angles of lines and rectangles appear in
    // call order without a mark of which call they came from.
    int DrawRectRotateFeedback(gfx::Dc*, const FlRect&, int, float newRotation, float, float, bool,
                               const FlPoint&) override
    {
        rotateFeedback.push_back(newRotation);
        return 1;
    }
    bool IsTextOnClipboard() const override { return !clipboardText.empty(); }
    // One text frame per clipboard text, made by `makeTextFrame`.
    int PasteTextItems(std::vector<std::unique_ptr<CFLAbstractTracker>>* out) override
    {
        // Emptied first, so the caller never sees old entries beside a result of 0.
        out->clear();
        // An unset std::function throws when called, so a missing factory counts as nothing to
        // paste even if there is clipboard text.
        if (clipboardText.empty() || !makeTextFrame)
            return 0;
        out->push_back(makeTextFrame());
        return 1;
    }

    // The in-place editor as the view keeps it: `editorPresent` false stands
    // for a view without edit control, `textReadFailure` (not 0) for a text
    // that cannot be read.
    short ShowTextEditor(bool show) override
    {
        if (!editorPresent)
            return -20;
        // The answer is the state before this call, 1 for visible and 0 for hidden, which lets a
        // caller restore it afterwards. Showing an editor twice therefore answers 0 and then 1, if
        // it was hidden at first.
        const short previous = editorVisible ? 1 : 0;
        editorVisible = show;
        return previous;
    }
    // Both flags count, because `editorVisible` can still be true after a test has taken the
    // editor away.
    bool IsTextEditorVisible() const override { return editorPresent && editorVisible; }
    int GetTextEditorText(std::string* out) override
    {
        if (!editorPresent)
            return -20;
        // A read failure is passed on unchanged and leaves the caller's string alone. It is
        // checked after the missing editor, so -20 wins when both are set.
        if (textReadFailure != 0)
            return textReadFailure;
        *out = editorText;
        // The text has been copied in both cases: 1 says it was modified, -29 says it was not. A
        // caller that treats -29 as a failure still holds the current text.
        return editorModified ? 1 : -29;
    }
    int SetTextEditorText(const std::string& text) override
    {
        if (!editorPresent)
            return -20;
        editorText = text;
        // Text set by the program does not count as an edit, so the next read answers -29 until a
        // test sets `editorModified`.
        editorModified = false;
        return 1;
    }
    int MoveTextEditor(const FlRect& pageRect) override
    {
        if (!editorPresent)
            return -20;
        editorRect = pageRect;
        return 1;
    }
    int GetTextEditorRect(FlRect* out) const override
    {
        if (!editorPresent)
            return -20;
        *out = editorRect;
        return 1;
    }
    void SetTextEditorAutoSize(bool autoSize) override { editorAutoSize = autoSize; }
    bool GetTextEditorAutoSize() const override { return editorAutoSize; }
    // Differs from the view size below only in the sign of the height, 1500 here and -1500 there,
    // so a mix-up of the two shows in the result.
    int GetDefaultTextFrameSize(FlSize* out) const override
    {
        *out = {1000, 1500};
        return 1;
    }
    int GetDefaultTextFrameViewSize(FlSize* out) const override
    {
        *out = {1000, -1500};
        return 1;
    }
    void GetScrollPosition(FlPoint* out) const override { *out = scrollPosition; }
    void ScrollBy(const FlPoint& position, const FlPoint* deviceDelta) override
    {
        // The position is absolute and replaces the old one. A device delta is then applied with y
        // reversed: position (100, 200) with delta (10, 30) ends at (110, 170).
        scrollPosition = position;
        if (deviceDelta)
            scrollPosition = {position.x + deviceDelta->x, position.y - deviceDelta->y};
    }
    bool GetCursorScreenPos(FlPoint* out) const override
    {
        *out = cursorScreenPos;
        return true;
    }
    int CountSelectedItems(SelectionCounts* out) override
    {
        // The counts are optional, and the returned bits come from a field of their own. A test
        // must set both consistently, as neither is derived from the other.
        if (out)
            *out = selectionCounts;
        return selectionCountBits;
    }
    bool ApplyCursor() override
    {
        // Calls are counted even when no cursor was chosen. The answer turns true once
        // SetCursorKind has stored a code of 0 or more, as `cursorKind` starts at -1.
        ++cursorApplications;
        return cursorKind >= 0;
    }

    bool GetHandleSize(FlSize* out) const override
    {
        *out = handle;
        return true;
    }
    bool GetRotateHandleOffset(FlSize* out) const override
    {
        *out = rotateOffset;
        return true;
    }
    int GetGridSnapStep(int) const override { return snapStep; }
    int GetSnapTolerance() const override { return tolerance; }
    void RedrawAreas(gfx::Dc*, std::vector<RedrawArea> areas) override
    {
        // Appended, so the areas of several repaints add up, while RedrawPolygonArea below keeps
        // only the last polygon.
        redrawn.insert(redrawn.end(), areas.begin(), areas.end());
    }
    void RedrawPolygonArea(gfx::Dc*, std::vector<FlPoint> points) override { polygon = points; }
    // The item drawing calls report success but record nothing; only pages, handles and feedback
    // can be checked after drawing.
    int DrawFigure(gfx::Dc*, CFLItemFigure*, int) override { return 1; }
    int DrawLine(gfx::Dc*, CFLItemLine*) override { return 1; }
    int DrawGuide(gfx::Dc*, CFLItemGuide*) override { return 1; }
    int DrawImage(gfx::Dc*, CFLItemImage*) override { return 1; }
    int DrawShadow(gfx::Dc*, CFLItemShadow*) override { return 1; }
    int DrawShadowImage(gfx::Dc*, CFLItemShadowImage*) override { return 1; }
    int DrawText(gfx::Dc*, CFLItemText*) override { return 1; }
    int DrawCurvedTextFrame(gfx::Dc*, CFLItemText*) override { return 1; }
    // The stored pointers are borrowed from the caller, so compare or read them only while the
    // handles still exist.
    void DrawSizeHandle(gfx::Dc*, const CFLAbstractHandle* h) override { drawnSize.push_back(h); }
    void DrawRotateHandle(gfx::Dc*, const CFLAbstractHandle* h) override
    {
        drawnRotate.push_back(h);
    }


    // Image use and paths answer as told and keep what they were asked.
    struct ImageUse {
        // An untyped pointer lets one struct log layout frames, cliparts and photos; it serves to
        // compare identity.
        const void* item;
        bool add;
        friend bool operator==(const ImageUse&, const ImageUse&) = default;
    };
    int ChangeLayoutFrameImageUse(const CFLItemLayoutframe* item, bool add) override
    {
        layoutFrameUses.push_back({item, add});
        return -20;
    }
    int ChangeClipartImageUse(const CFLItemClipart* item, bool add) override
    {
        clipartUses.push_back({item, add});
        return -20;
    }
    int ChangeImageUse(const CFLItemPhoto* item, bool add) override
    {
        photoUses.push_back({item, add});
        // Photos alone have a choosable answer; layout frames and cliparts are logged and then
        // answered with -20 each time.
        return photoUseAnswer;
    }
    struct PathRequest {
        const CFLAbstractTracker* tracker;
        int kind;
        bool full;
        friend bool operator==(const PathRequest&, const PathRequest&) = default;
    };
    int GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int pathKind,
                         bool fullPath) override
    {
        // Logged before the answer is chosen, so refused requests can be checked too.
        pathRequests.push_back({tracker, pathKind, fullPath});
        // The path is written for an answer of 1 only; with any other answer the caller's string
        // keeps its old content.
        if (pathAnswer == 1)
            *out = imagePath;
        return pathAnswer;
    }

    int zoom = 100;
    int cursorKind = -1;
    int cursorApplications = 0;
    bool editorPresent = true;
    bool editorVisible = false;
    bool editorModified = false;
    bool editorAutoSize = false;
    int textReadFailure = 0;
    std::string editorText;
    FlRect editorRect{};
    FlPoint scrollPosition{};
    FlPoint cursorScreenPos{};
    SelectionCounts selectionCounts;
    int selectionCountBits = 0;
    std::vector<CFLPage*> drawnPages;
    bool autoRotate = false;
    std::string defaultFont;
    int textPaletteRequests = 0;
    int paletteRefreshes = 0;
    std::vector<FlRect> rectFeedback;
    std::vector<FlPoint> lineFeedback;
    std::vector<float> rotateFeedback;
    std::string clipboardText;
    std::function<std::unique_ptr<CFLAbstractTracker>()> makeTextFrame;
    int zoomResets = 0;
    bool zoomAnswer = true;
    bool gridShown = false;
    // Not linked to `snapStep`: changing the pitch through SetGridPitch leaves the step used for
    // snapping at its own value.
    int gridPitch = 500;
    bool frameNumbersShown = false;
    struct GuideRequest {
        int orientation;
        bool show;
        friend bool operator==(const GuideRequest&, const GuideRequest&) = default;
    };
    std::vector<GuideRequest> guideRequests;
    bool horizontalGuidesShown = true;
    bool verticalGuidesShown = true;
    bool visible = true;
    FlRect visibleRect{0, 0, 21000, 29700};
    // The height is negative, so code that takes a box size from it has to cope with the sign.
    FlSize handle{150, -150};
    FlSize rotateOffset{0, 500};
    int snapStep = 1000;
    int tolerance = 50;
    std::vector<RedrawArea> redrawn;
    std::vector<FlPoint> polygon;
    std::vector<const CFLAbstractHandle*> drawnSize;
    std::vector<const CFLAbstractHandle*> drawnRotate;
    std::vector<ImageUse> layoutFrameUses;
    std::vector<ImageUse> clipartUses;
    std::vector<ImageUse> photoUses;
    int photoUseAnswer = 1;
    std::vector<PathRequest> pathRequests;
    int pathAnswer = 1;
    std::string imagePath;
};

// The one-page job with a fake view adapter.
class TrackerFixture : public OnePageJobFixture<FakeViewProxy> {
protected:
    // Puts the trackers on the current page, in its context; the page does
    // not own them.
    void PlaceOnPage(const std::vector<CFLAbstractTracker*>& trackers)
    {
        ItemArray* array = nullptr;
        // A fatal assertion returns from this helper only, not from the test that called it. It
        // also needs a function returning void, so the helper cannot hand back a result.
        ASSERT_EQ(controller_->GetCurrentPage()->GetCurrentItemArray(&array), 1);
        for (CFLAbstractTracker* tracker : trackers)
            tracker->SetContext(controller_->GetTrackerContext());
        // Added behind what the page already holds and in the order given, which tests of listing
        // order rely on.
        array->insert(array->end(), trackers.begin(), trackers.end());
    }
};
