/*
 * Checks the controller's forwarding methods, which pass a request on to the current page or to
 * the view adapter. The first fixture has neither, and a table runs the forwarders one after
 * another on the same controller to compare their answers for a missing object. The second fixture
 * puts figure trackers on a page and, where needed, connects the fake view, then looks for the
 * effect of a call on the trackers or in the view's records. The last test follows the default
 * font from the view into newly made text items, with and without a controller.
 */
#include "model/CFLJobController.h"

#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/records/BgInfo.h"

#include "ModelFixture.h"
#include "PageFakes.h"
#include "TrackerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ForwardersTest = ModelFixture;

// One forwarder call and its answer as an int. Methods that return a bool or a pointer are turned
// into 0 or 1 first, so that one table can hold them beside the result codes.
struct AnswerRow {
    const char* name;
    std::function<int(CFLJobController&)> call;
    int expected;
};

int Flag(bool value) { return value ? 1 : 0; }

// What every forwarder answers when the object it needs is missing: a job
// with a current page for the item operations, the view adapter for the
// view settings.
std::vector<AnswerRow> AnswersWithoutJobOrView()
{
    // The lambdas run after this function has returned. They can use these objects without
    // capturing them because they are static; origin is an ordinary local and has to be captured
    // by value.
    static ItemArray array;
    static FlRect rect;
    static std::vector<RedrawArea> areas;
    const FlPoint origin;
    // The answer for a missing object depends on the kind of method: result codes give
    // kCmdMissing, yes-or-no methods give 0, and the selection kind gives -1. A new row should
    // follow the method's own convention rather than that of its neighbour.
    return {
        {"GetSelectedItems", [](CFLJobController& c) { return int {c.GetSelectedItems(&array)}; }, 0},
        {"GetItemsAt", [](CFLJobController& c) { return c.GetItemsAt(10, 10, &array); }, kCmdMissing},
        {"GetSelectionKind", [](CFLJobController& c) { return c.GetSelectionKind(); }, -1},
        {"CountItems",
         [](CFLJobController& c) {
             int count = 0;
             return c.CountItems(kItemText, &count);
         },
         kCmdMissing},
        {"GetPhotoFrames", [](CFLJobController& c) { return Flag(c.GetPhotoFrames(&array)); }, 0},
        {"GetFrameNumberAreas", [](CFLJobController& c) { return Flag(c.GetFrameNumberAreas(&areas)); }, 0},
        {"GetLayoutFrame",
         [](CFLJobController& c) {
             CFLAbstractTracker* frame = nullptr;
             return c.GetLayoutFrame(&frame);
         },
         kCmdMissing},
        {"GetEmptyPhotoFrameAt",
         [](CFLJobController& c) { return Flag(c.GetEmptyPhotoFrameAt(0, 0, nullptr) != nullptr); }, 0},
        {"NumberItems", [](CFLJobController& c) { return c.NumberItems(); }, kCmdMissing},
        {"CanScaleSelection", [](CFLJobController& c) { return Flag(c.CanScaleSelection(0, 0, 2, 2, 3)); }, 0},
        {"PushItemArray", [](CFLJobController& c) { return Flag(c.PushItemArray(std::make_unique<ItemArray>())); }, 0},
        {"GetCurrentItemArrayIndex", [](CFLJobController& c) { return c.GetCurrentItemArrayIndex(); }, 0},
        {"PopItemArray", [](CFLJobController& c) { return Flag(c.PopItemArray(&array)); }, 0},
        {"RestoreItemArray", [](CFLJobController& c) { return Flag(c.RestoreItemArray(&array)); }, 0},
        {"DiscardItemArray", [](CFLJobController& c) { return Flag(c.DiscardItemArray(&array)); }, 0},
        {"AddLayoutFrame", [](CFLJobController& c) { return c.AddLayoutFrame(nullptr, "f.dnf", {}); },
         kCmdMissing},
        {"ReplaceLayoutFrame", [](CFLJobController& c) { return c.ReplaceLayoutFrame(nullptr, "f.dnf", {}); },
         kCmdMissing},
        {"ReplaceSelectedImage",
         [](CFLJobController& c) { return Flag(c.ReplaceSelectedImage(nullptr, kItemPhoto, "a.jpg")); }, 0},
        {"ReplacePageTemplate", [](CFLJobController& c) { return c.ReplacePageTemplate(nullptr, "/t"); },
         kCmdMissing},
        {"AddEmptyPhotoFrame", [](CFLJobController& c) { return c.AddEmptyPhotoFrame(); }, kCmdMissing},
        {"AddGuide", [](CFLJobController& c) { return c.AddGuide(1, 500); }, kCmdMissing},
        {"InsertImages", [](CFLJobController& c) { return c.InsertImages({}, 2); }, kCmdMissing},
        {"ChangePageBackground",
         [](CFLJobController& c) {
             // This row expects kCmdNoCurrentPage, where the other rows with a result code expect
             // kCmdMissing. A real BgInfo is passed, so the answer comes from the missing page and
             // not from a null argument.
             BgInfo background;
             return c.ChangePageBackground(&background);
         },
         kCmdNoCurrentPage},
        {"GetPageSize",
         [](CFLJobController& c) {
             FlSize size;
             return Flag(c.GetPageSize(&size));
         },
         0},
        {"SetZoom", [](CFLJobController& c) { return Flag(c.SetZoom(200)); }, 0},
        {"SetCursorKind", [](CFLJobController& c) { return Flag(c.SetCursorKind(15, true)); }, 0},
        {"ShowGrid", [](CFLJobController& c) { return Flag(c.ShowGrid(true)); }, 0},
        {"SetGridPitch", [](CFLJobController& c) { return Flag(c.SetGridPitch(0.5f)); }, 0},
        {"ShowFrameNumbers", [](CFLJobController& c) { return Flag(c.ShowFrameNumbers(true)); }, 0},
        {"GetVisiblePageArea", [](CFLJobController& c) { return Flag(c.GetVisiblePageArea(&rect)); }, 0},
        {"IsAutoRotateEnabled", [](CFLJobController& c) { return Flag(c.IsAutoRotateEnabled()); }, 0},
        {"GetDefaultFontName",
         [](CFLJobController& c) {
             std::string face;
             return c.GetDefaultFontName(&face);
         },
         kCmdMissing},
        {"DrawRectFeedback", [](CFLJobController& c) { return c.DrawRectFeedback(nullptr, rect, rect, 1, 0, 0); },
         0},
        {"DrawLineFeedback",
         [origin](CFLJobController& c) {
             // The null first argument is not what makes the drawing calls answer 0. With a view
             // connected, DrawRectFeedback and DrawLineRotateFeedback answer 1 for the same null,
             // as ViewSettingsReachTheAdapter shows.
             return c.DrawLineFeedback(nullptr, origin, origin, origin, origin, 0, 0);
         },
         0},
        {"DrawLineRotateFeedback",
         [origin](CFLJobController& c) {
             return c.DrawLineRotateFeedback(nullptr, origin, origin, 90, 0, 0, true, origin);
         },
         0},
        {"DrawRectRotateFeedback",
         [origin](CFLJobController& c) {
             return c.DrawRectRotateFeedback(nullptr, rect, 1, 90, 0, 0, true, origin);
         },
         0},
    };
}

TEST_F(ForwardersTest, AnswerAsTheirMissingObjectSaysWithoutJobAndView)
{
    // The rows share one controller, so a call that left something behind, such as a pushed item
    // array, could change the answer of a later row.
    for (const AnswerRow& row : AnswersWithoutJobOrView())
        EXPECT_EQ(row.call(*controller_), row.expected) << row.name;
    // It returns nothing to compare; the test asks that it come back without a view to refresh.
    controller_->RefreshPhotoPalette();
    EXPECT_FALSE(controller_->DrawCurrentPage(nullptr, nullptr));
}

class PageForwardersTest : public TrackerFixture {
protected:
    // A figure tracker of the rectangle, placed on the page (not owned by it).
    PageTracker* Place(FlRect rect)
    {
        // The tracker is owned here before the page sees it. Growing the vector moves the owning
        // pointers and not the trackers, so pointers returned by earlier calls stay valid.
        owned_.push_back(std::make_unique<PageTracker>(rect));
        PageTracker* tracker = owned_.back().get();
        tracker->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
        PlaceOnPage({tracker});
        return tracker;
    }

    // Keeps the trackers alive for the whole test, since the page refers to them without owning
    // them.
    std::vector<std::unique_ptr<PageTracker>> owned_;
};

TEST_F(PageForwardersTest, ItemQueriesReachTheCurrentPage)
{
    // The squares overlap between 2000 and 4000 in both directions. The point (3000, 3000) hits
    // both, (500, 500) just the bottom one, and (15000, 15000) neither.
    PageTracker* bottom = Place({0, 0, 4000, 4000});
    PageTracker* top = Place({2000, 2000, 6000, 6000});

    EXPECT_EQ(controller_->GetSelectionKind(), -1);
    top->Select(true);
    EXPECT_EQ(controller_->GetSelectionKind(), kItemRectangle);
    bottom->Select(true);
    // Two selected trackers answer 15 although both are rectangles, so the kind of a single item
    // is reported for a selection of one.
    EXPECT_EQ(controller_->GetSelectionKind(), 15);

    // The list starts with a null entry to show that the query replaces the content instead of
    // adding to it.
    ItemArray hit {nullptr};
    ASSERT_EQ(controller_->GetItemsAt(3000, 3000, &hit), kCmdOk);
    EXPECT_EQ(hit, (ItemArray {bottom, top})) << "bottom first, the old content gone";
    ASSERT_EQ(controller_->GetItemsAt(500, 500, &hit), kCmdOk);
    EXPECT_EQ(hit, ItemArray {bottom});
    // Hitting nothing is a success with an empty list. The missing result is for a null list, as
    // below, or for a controller without a job.
    ASSERT_EQ(controller_->GetItemsAt(15000, 15000, &hit), kCmdOk);
    EXPECT_TRUE(hit.empty());
    EXPECT_EQ(controller_->GetItemsAt(0, 0, nullptr), kCmdMissing);

    // The numbers run from 0 in drawing order, bottom first.
    ASSERT_EQ(controller_->NumberItems(), kCmdOk);
    EXPECT_EQ(bottom->GetCloneIndex(), 0);
    EXPECT_EQ(top->GetCloneIndex(), 1);
    controller_->DeselectAll();
}

TEST_F(PageForwardersTest, ViewSettingsReachTheAdapter)
{
    UseView();
    EXPECT_TRUE(controller_->SetZoom(250));
    EXPECT_EQ(view_.zoom, 250);
    EXPECT_TRUE(controller_->SetCursorKind(17, false));
    EXPECT_EQ(view_.cursorKind, 17);
    EXPECT_TRUE(controller_->ShowGrid(true));
    EXPECT_TRUE(controller_->IsGridShown());
    // The pitch goes in as inches and comes back in units of 2540 to the inch: 0.25 * 2540 = 635.
    EXPECT_TRUE(controller_->SetGridPitch(0.25f));
    int pitch = 0;
    ASSERT_TRUE(controller_->GetGridPitch(&pitch));
    EXPECT_EQ(pitch, 635);
    EXPECT_TRUE(controller_->ShowFrameNumbers(true));
    EXPECT_TRUE(controller_->AreFrameNumbersShown());

    view_.autoRotate = true;
    EXPECT_TRUE(controller_->IsAutoRotateEnabled());
    std::string face;
    // A view without a font name gives the same answer as no view at all, so callers cannot tell
    // the two apart from the code.
    EXPECT_EQ(controller_->GetDefaultFontName(&face), kCmdMissing) << "the adapter has no face";
    view_.defaultFont = "Noto Serif";
    EXPECT_EQ(controller_->GetDefaultFontName(&face), kCmdOk);
    EXPECT_EQ(face, "Noto Serif");
    EXPECT_EQ(controller_->GetDefaultFontName(nullptr), kCmdMissing);

    controller_->RefreshPhotoPalette();
    EXPECT_EQ(view_.paletteRefreshes, 1);
    EXPECT_TRUE(controller_->DrawCurrentPage(&view_, nullptr));
    EXPECT_EQ(view_.drawnPages, std::vector<CFLPage*> {controller_->GetCurrentPage()});

    // No drawing surface is passed, so the answer 1 and the recorded outline show that the call
    // went through the controller's adapter.
    const FlRect outline {100, 200, 300, 400};
    EXPECT_EQ(controller_->DrawRectFeedback(nullptr, outline, {}, kItemOval, 0, 0), 1);
    EXPECT_EQ(view_.rectFeedback, std::vector<FlRect> {outline});
    EXPECT_EQ(controller_->DrawLineRotateFeedback(nullptr, {0, 0}, {10, 0}, 45, 0, 0, true, {}), 1);
    EXPECT_EQ(view_.rotateFeedback, std::vector<float> {45});
}

TEST_F(PageForwardersTest, NewTextTakesTheViewsDefaultFace)
{
    TextAttr style;
    // A new text item is built for each check because the view's font is looked up for new text.
    // Success is reported even when the name is empty, so the code alone does not say that a font
    // was found.
    ASSERT_EQ(CFLItemText(controller_->GetTrackerContext()).GetTextStyle(&style), kCmdOk);
    EXPECT_TRUE(style.fontName.IsEmpty()) << "no view adapter";

    UseView();
    view_.defaultFont = "Noto Serif";
    ASSERT_EQ(CFLItemText(controller_->GetTrackerContext()).GetTextStyle(&style), kCmdOk);
    EXPECT_EQ(style.fontName, CFLString("Noto Serif"));

    EndController();
    ASSERT_EQ(CFLJobController::GetExistingInstance(), nullptr);
    // This item is made without a context and while no controller exists. Reading its style must
    // not bring a controller into being, which the check after it confirms.
    ASSERT_EQ(CFLItemText().GetTextStyle(&style), kCmdOk);
    EXPECT_TRUE(style.fontName.IsEmpty()) << "no controller, and none is made";
    EXPECT_EQ(CFLJobController::GetExistingInstance(), nullptr);
    // The fixture expects a running controller again when the test ends.
    RestartController();
}

}  // namespace
