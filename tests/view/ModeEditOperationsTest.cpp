/*
 * Drives the edit mode's operations through the job controller on one small prepared page and
 * checks what they answer, what they change and what undo brings back. The tests follow a common
 * path: select items by name, take a text snapshot of the page and the undo count, call the
 * controller, then compare. A success must add exactly one undo step, and a refusal or a failure
 * half-way must leave both snapshot and count as they were. The mode factory has to be installed
 * before the controller enters the edit mode, because the tests reach that mode through the
 * factory. The last test needs no page and calls a mode that has no controller.
 */
#include "model/items/CFLItemGroup.h"
#include "model/records/AttrChangeMask.h"
#include "model/records/FillAttr.h"
#include "model/records/ShadowAttr.h"
#include "model/records/StrokeAttr.h"
#include "model/records/TextAttr.h"
#include "view/modes/CFLModeEdit.h"
#include "view/modes/ViewModeFactory.h"
#include "view/trackers/CFLTrackerGroup.h"

#include "ItemCommandsFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A photo frame that refuses every flip.
class UnflippablePhotoFrame : public CFLTrackerPhotoFrame {
public:
    using CFLTrackerPhotoFrame::CFLTrackerPhotoFrame;
    // 0 reports the refusal. The base class is not called, so nothing is stored, and a RotateFlip
    // over several items meets a failure that it has to undo on the others.
    int SetFlip(int) override { return 0; }
};

// The program's modes, the last one made kept for the test.
class KeepingModeFactory : public ViewModeFactory {
public:
    // Leaves the making to ViewModeFactory and only notes the result. The caller owns the mode; a
    // null result is noted as null too.
    std::unique_ptr<CFLAbstractMode> CreateMode(int modeId, CFLJobController* controller) override
    {
        std::unique_ptr<CFLAbstractMode> mode = ViewModeFactory::CreateMode(modeId, controller);
        last = mode.get();
        return mode;
    }
    // Not owned and overwritten whenever a mode is made, so it may be used only while the
    // controller still holds that mode.
    CFLAbstractMode* last = nullptr;
};

}  // namespace

// A small page edited in the edit mode through the controller:
//   LF a layout frame over the whole page, holding P and E
//   P  a photo frame with a photo, E an empty photo frame
//   F1, F2 rectangle figures, Grp a group of one figure
//   Q  a photo frame with a photo outside the layout frame
//   T  a text frame
class ModeEditOperationsTest : public ItemCommandsFixture {
protected:
    // Builds the page first and enters the edit mode last. The figures differ in size on purpose:
    // F1 is 2000 by 2000 and F2 is 4000 by 3000, so the arrange tests can tell which of them
    // served as the reference.
    void SetUp() override
    {
        ItemCommandsFixture::SetUp();
        // Must come before SetMode below, otherwise factory_.last would not point to the edit
        // mode. The factory it replaces is kept for TearDown.
        previousFactory_ = CFLModeFactory::Install(&factory_);
        std::unique_ptr<CFLTrackerLayoutFrame> layout = NewLayoutFrame();
        // Taken before the move, which leaves layout empty; AddPhotoFrames further down still
        // needs the frame.
        auto* frame = layout.get();
        Name("LF", Add(std::move(layout)));
        Name("P", Add(NewPhoto({1000, 1000, 5000, 4000})));
        Name("E", Add(NewPhoto({6000, 1000, 9000, 4000}, false)));
        // Makes P and E members while Q stays loose. The rows on tying, untying and deleting
        // depend on this difference.
        ASSERT_EQ(frame->AddPhotoFrames({T("P"), T("E")}), kCmdOk);
        Name("F1", Add(NewRect({1000, 6000, 3000, 8000})));
        Name("F2", Add(NewRect({5000, 9000, 9000, 12000})));
        auto group = std::make_unique<CFLTrackerGroup>(11000, 2000, 14000, 5000);
        auto item = std::make_unique<CFLItemGroup>();
        std::vector<std::unique_ptr<CFLAbstractTracker>> members;
        members.push_back(NewRect({11000, 2000, 14000, 5000}));
        // The children go in before SetItem, since moving the item into the group tracker leaves
        // this pointer empty.
        item->AdoptChildren(std::move(members));
        group->SetItem(std::move(item));
        Name("Grp", Add(std::move(group)));
        Name("Q", Add(NewPhoto({11000, 9000, 15000, 12000})));
        Name("T", Add(NewText({2000, 14000, 9000, 16000})));
        ASSERT_EQ(controller_->SetMode(kModeEdit), 1);
    }

    // Puts the earlier factory back while factory_ still exists. The fixture's members are
    // destroyed after TearDown, and an installed pointer to factory_ would then dangle.
    void TearDown() override
    {
        CFLModeFactory::Install(previousFactory_);
        ItemCommandsFixture::TearDown();
    }

    // Keeps a plain pointer without owning the tracker. The name stays known after an operation
    // takes the tracker off the page, which lets OnPage ask about it; using a name again replaces
    // the entry.
    void Name(const std::string& name, CFLAbstractTracker* tracker) { named_[name] = tracker; }
    // An unknown name throws from at() instead of adding a null entry as operator[] would.
    CFLAbstractTracker* T(const std::string& name) { return named_.at(name); }
    // Compares pointers, so a tracker made by an operation, such as the group from GroupSelection,
    // comes out as "new". An undo that built a copy instead of restoring the same object would
    // therefore show up in PageState.
    std::string NameOf(const CFLAbstractTracker* tracker) const
    {
        for (const auto& [name, named] : named_) {
            if (named == tracker)
                return name;
        }
        return "new";
    }

    // Flags the trackers directly instead of clicking on them, so no primary item is picked here.
    // The order of the names has no effect on the operations, which go by array order.
    void Select(const std::vector<std::string>& names)
    {
        controller_->DeselectAll();
        for (const std::string& name : names)
            T(name)->Select(true);
    }

    // Everything the operations change, tracker by tracker in array order.
    std::string PageState() const
    {
        // Works as a snapshot to compare before and after. Array order makes a change of z-order
        // visible, and the item's address reveals swapped photos even where the frames look alike.
        // Selection and primary flag are left out, so an operation may deselect items and still
        // count as having changed nothing. Of the fill only red is printed, and of the text style
        // only the font size, so a test value must differ in those to be noticed.
        std::ostringstream out;
        for (CFLAbstractTracker* tracker : Current()) {
            // The values are set afresh for each tracker, so a getter that writes nothing leaves a
            // fixed default in the text and not the previous tracker's value.
            FlRect r;
            tracker->GetRect(&r);
            float angle = 0;
            tracker->GetAngle(&angle);
            int flip = 0;
            tracker->GetFlip(&flip);
            FillAttr fill;
            tracker->GetFill(&fill);
            StrokeAttr stroke;
            tracker->GetStroke(&stroke);
            ShadowAttr shadow;
            int shadowStatus = 0;
            tracker->GetShadow(&shadow, &shadowStatus);
            std::int16_t transparency = 0;
            tracker->GetTransparency(&transparency);
            int indicate = 0;
            tracker->GetIndicateType(&indicate);
            TextAttr text;
            tracker->GetTextStyle(&text);
            CFLAbstractItem* item = nullptr;
            tracker->GetItem(&item);
            out << NameOf(tracker) << " kind " << tracker->GetItemKind() << " rect " << r.left << ',' << r.top
                << ',' << r.right << ',' << r.bottom << " angle " << angle << " flip " << flip << " fill "
                << fill.color.red << " stroke " << stroke.thickness << " shadow " << int(shadow.dropShadow)
                << " transparency " << transparency << " indicate " << indicate << " font " << text.fontSize
                << " item " << item << " tied " << tracker->IsAssociated() << " rotation " << PhotoTurn(tracker)
                << '\n';
        }
        return out.str();
    }

    // Stays 0 for a tracker without a photo, so PageState can call it on figures, text and groups
    // as well.
    static int PhotoTurn(CFLAbstractTracker* tracker)
    {
        int rotation = 0;
        if (CFLItemPhoto* photo = PhotoOf(tracker))
            photo->GetRotation(&rotation);
        return rotation;
    }

    // Looks only for the pointer and never follows it, so it can be asked about a tracker that has
    // left the page.
    bool OnPage(const std::string& name) const
    {
        const ItemArray current = Current();
        return std::find(current.begin(), current.end(), named_.at(name)) != current.end();
    }

    float AngleOf(const std::string& name)
    {
        // Starts at -1, which no test expects, so a getter that writes nothing fails the
        // comparison instead of passing as 0.
        float angle = -1;
        T(name)->GetAngle(&angle);
        return angle;
    }

    FlRect RectOf(const std::string& name)
    {
        FlRect r;
        T(name)->GetRect(&r);
        return r;
    }

    KeepingModeFactory factory_;
    CFLModeFactory* previousFactory_ = nullptr;
    std::map<std::string, CFLAbstractTracker*> named_;
};

// Runs one row per operation on the same page. Successful rows are undone and refused rows must
// change nothing, so each row starts from the page that SetUp built.
TEST_F(ModeEditOperationsTest, EachOperationIsOneUndoStepOrChangesNothing)
{
    FillAttr fill;
    fill.needFill = 1;
    fill.color = {10, 20, 30};
    StrokeAttr stroke;
    stroke.needStroke = 1;
    stroke.thickness = 250;
    ShadowAttr shadow;
    shadow.dropShadow = 1;
    shadow.offsetX = 10;
    shadow.offsetY = 10;
    TextAttr style;
    style.fontSize = 36;
    style.styleBold = 1;
    // Remembered before the rows run, so the exchange row can show that the photo items themselves
    // change places and are not copied.
    CFLItemPhoto* photoP = PhotoOf(T("P"));
    CFLItemPhoto* photoQ = PhotoOf(T("Q"));

    using Op = std::function<int(CFLJobController*)>;
    // The answer decides how a row is judged. check runs only after a success and before the undo,
    // while the change is still on the page; it is null where the general comparison of snapshots
    // is enough.
    struct Row {
        const char* what;
        std::vector<std::string> selection;
        Op op;
        int answer;
        std::function<void()> check;
    };
    const std::vector<Row> rows = {
        {"bring to front", {"F1"}, [](CFLJobController* c) { return int(c->ChangeZOrder(0)); }, 1,
         [&] { EXPECT_EQ(Current().back(), T("F1")); }},
        {"group two", {"F1", "F2"}, [](CFLJobController* c) { return int(c->GroupSelection()); }, 1,
         [&] {
             // The members leave the page's array and live on inside the new group. That group has
             // no name here, so it is found by its kind and by not being Grp.
             EXPECT_FALSE(OnPage("F1"));
             EXPECT_FALSE(OnPage("F2"));
             const ItemArray current = Current();
             EXPECT_TRUE(std::any_of(current.begin(), current.end(), [&](CFLAbstractTracker* t) {
                 return t->GetItemKind() == kItemGroup && t != T("Grp");
             }));
         }},
        {"group one", {"F1"}, [](CFLJobController* c) { return int(c->GroupSelection()); }, 0, nullptr},
        {"ungroup", {"Grp"}, [](CFLJobController* c) { return int(c->UngroupSelection()); }, 1,
         [&] { EXPECT_FALSE(OnPage("Grp")); }},
        {"align right", {"F1", "F2"}, [](CFLJobController* c) { return int(c->ArrangePosition(2)); }, 1,
         [&] {
             FlRect first;
             FlRect second;
             T("F1")->GetBoundingRect(&first, true);
             T("F2")->GetBoundingRect(&second, true);
             // F1 comes first in the array and its right edge is 3000, so F2's right edge moves
             // from 9000 to 3000 while F1 stays put.
             EXPECT_EQ(second.right, first.right) << "the first selected item is the reference";
         }},
        {"same width", {"F1", "F2"}, [](CFLJobController* c) { return int(c->ArrangeSize(1)); }, 1,
         [&] { EXPECT_EQ(RectOf("F2").Width(), 2000); }},
        {"rotate", {"F1"}, [](CFLJobController* c) { return c->RotateFlip(90.0f, 0, kChgAngle); }, 1,
         [&] { EXPECT_FLOAT_EQ(AngleOf("F1"), 90.0f); }},
        {"rotate and flip", {"F1", "Q"},
         [](CFLJobController* c) { return c->RotateFlip(45.0f, 1, kChgAngle | kChgFlipHorizontal); }, 1,
         [&] {
             EXPECT_FLOAT_EQ(AngleOf("F1"), 45.0f);
             int flip = 0;
             T("Q")->GetFlip(&flip);
             EXPECT_EQ(flip & 1, 1);
         }},
        {"x and width of two", {"F1", "F2"},
         [](CFLJobController* c) { return c->SetPositionSize(FlRect{7000, 0, 10000, 0}, kChgLeft | kChgWidth); }, 1,
         [&] {
             // Only the masked parts of the rectangle count: left 7000 and width 10000 - 7000 =
             // 3000. The zeros for top and bottom are ignored, so F1 keeps 6000 to 8000 and F2
             // keeps 9000 to 12000.
             EXPECT_EQ(RectOf("F1"), (FlRect{7000, 6000, 10000, 8000}));
             EXPECT_EQ(RectOf("F2"), (FlRect{7000, 9000, 10000, 12000}));
         }},
        {"y and height", {"F2"},
         [](CFLJobController* c) { return c->SetPositionSize(FlRect{0, 500, 0, 1500}, kChgTop | kChgHeight); }, 1,
         [&] { EXPECT_EQ(RectOf("F2"), (FlRect{5000, 500, 9000, 1500})); }},
        {"fill and stroke", {"F1"},
         [&](CFLJobController* c) {
             return c->SetFillStroke(fill, stroke, kChgFillColor | kChgStrokeThickness);
         },
         1,
         [&] {
             FillAttr f;
             StrokeAttr s;
             T("F1")->GetFill(&f);
             T("F1")->GetStroke(&s);
             EXPECT_EQ(f.color, fill.color);
             EXPECT_EQ(s.thickness, 250);
         }},
        {"shadow", {"F1"}, [&](CFLJobController* c) { return c->SetShadow(shadow, kChgShadowOn); }, 1, nullptr},
        {"text style", {"T"}, [&](CFLJobController* c) { return c->SetTextStyle(style, kChgFontSize | kChgBold); },
         1, nullptr},
        {"transparency", {"F1"}, [](CFLJobController* c) { return c->SetTransparency(40); }, 1, nullptr},
        {"photo placement", {"Q"}, [](CFLJobController* c) { return c->SetPhotoIndicate(0); }, 1, nullptr},
        {"exchange photos", {"P", "Q"}, [](CFLJobController* c) { return c->ExchangePhotos(); }, 1,
         [&] {
             // The frames stay where they are and only their photo items trade places.
             EXPECT_EQ(PhotoOf(T("P")), photoQ);
             EXPECT_EQ(PhotoOf(T("Q")), photoP);
         }},
        {"exchange one", {"P"}, [](CFLJobController* c) { return c->ExchangePhotos(); }, kCmdNothingSelected,
         nullptr},
        {"exchange three", {"P", "E", "Q"}, [](CFLJobController* c) { return c->ExchangePhotos(); },
         kCmdNothingSelected, nullptr},
        {"exchange with a figure", {"F1", "Q"}, [](CFLJobController* c) { return c->ExchangePhotos(); },
         kCmdMissing, nullptr},
        {"turn photo", {"Q"}, [](CFLJobController* c) { return c->RotatePhoto(); }, 1,
         [&] { EXPECT_EQ(PhotoTurn(T("Q")), -90); }},
        {"tie to layout frame", {"Q"}, [](CFLJobController* c) { return c->AssociateLayoutFrame(true); }, 1,
         [&] { EXPECT_TRUE(T("Q")->IsAssociated()); }},
        {"untie from layout frame", {"P"}, [](CFLJobController* c) { return c->AssociateLayoutFrame(false); }, 1,
         [&] { EXPECT_FALSE(T("P")->IsAssociated()); }},
        {"delete members and a figure", {"P", "E", "F1"},
         [](CFLJobController* c) { return int(c->DeleteSelection()); }, 1,
         [&] {
             // One call treats its three items differently: P loses its photo but stays, E has
             // nothing to lose and stays, and F1 goes. Together they still make a single undo
             // step. The next row selects E alone, where nothing is left to change, hence the
             // answer 0.
             EXPECT_TRUE(OnPage("P")) << "a full member is emptied, not deleted";
             EXPECT_EQ(T("P")->GetItemKind(), kItemEmptyPhotoFrame);
             EXPECT_TRUE(OnPage("E"));
             EXPECT_FALSE(OnPage("F1"));
         }},
        {"delete an empty member", {"E"}, [](CFLJobController* c) { return int(c->DeleteSelection()); }, 0,
         nullptr},
        {"delete a loose photo", {"Q"}, [](CFLJobController* c) { return int(c->DeleteSelection()); }, 1,
         [&] { EXPECT_FALSE(OnPage("Q")); }},
        // Requests that ask for nothing.
        {"rotate flip without mask", {"F1"}, [](CFLJobController* c) { return c->RotateFlip(90.0f, 1, 0); },
         kCmdNotApplicable, nullptr},
        {"dimensions without mask", {"F1"},
         [](CFLJobController* c) { return c->SetPositionSize(FlRect{0, 0, 100, 100}, 0); }, kCmdNotApplicable,
         nullptr},
        {"fill without mask", {"F1"}, [&](CFLJobController* c) { return c->SetFillStroke(fill, stroke, 0); },
         kCmdNotApplicable, nullptr},
        {"shadow without shadow bits", {"F1"},
         [&](CFLJobController* c) { return c->SetShadow(shadow, kChgFillColor); }, kCmdNotApplicable, nullptr},
        // Nothing selected.
        {"delete nothing", {}, [](CFLJobController* c) { return int(c->DeleteSelection()); }, 0, nullptr},
        {"align nothing", {}, [](CFLJobController* c) { return int(c->ArrangePosition(1)); }, 0, nullptr},
        {"rotate nothing", {}, [](CFLJobController* c) { return c->RotateFlip(90.0f, 0, kChgAngle); },
         kCmdNothingSelected, nullptr},
        {"size nothing", {},
         [](CFLJobController* c) { return c->SetPositionSize(FlRect{0, 0, 900, 900}, kChgWidth); },
         kCmdNothingSelected, nullptr},
        {"fade nothing", {}, [](CFLJobController* c) { return c->SetTransparency(40); }, kCmdNothingSelected,
         nullptr},
        {"retouch nothing", {}, [](CFLJobController* c) { return c->RetouchSoftEdge(); }, kCmdNothingSelected,
         nullptr},
        {"tie nothing", {}, [](CFLJobController* c) { return c->AssociateLayoutFrame(true); },
         kCmdAssociationRefused, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Select(row.selection);
        const std::string before = PageState();
        const int steps = controller_->GetUndoCount();
        // Stops the whole test on a wrong answer, because the page might then differ from what the
        // later rows expect.
        ASSERT_EQ(row.op(controller_), row.answer);
        if (row.answer != kCmdOk) {
            EXPECT_EQ(controller_->GetUndoCount(), steps);
            EXPECT_EQ(PageState(), before);
            continue;
        }
        EXPECT_EQ(controller_->GetUndoCount(), steps + 1);
        // Catches an operation that reports success and records a step without having changed
        // anything.
        EXPECT_NE(PageState(), before);
        if (row.check)
            row.check();
        // Checks the undo and also resets the page for the next row. Since the snapshot holds
        // names and item addresses, the very same trackers and items must come back.
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(PageState(), before);
    }
}

TEST_F(ModeEditOperationsTest, AFailingFlipLeavesNoRotationBehind)
{
    // F1 and Q accept both the turn and the flip, while U refuses the flip. The call must then
    // fail as a whole and take back whatever it has already done to the others.
    auto stubborn = std::make_unique<UnflippablePhotoFrame>(1000, 20000, 4000, 23000);
    stubborn->SetItem(std::make_unique<CFLItemPhoto>(nullptr, "photo-2"));
    Name("U", Add(std::move(stubborn)));
    Select({"F1", "Q", "U"});
    const std::string before = PageState();
    const int steps = controller_->GetUndoCount();

    EXPECT_EQ(controller_->RotateFlip(30.0f, 1, kChgAngle | kChgFlipHorizontal), kCmdNotApplicable);
    EXPECT_EQ(PageState(), before);
    EXPECT_EQ(controller_->GetUndoCount(), steps);
    EXPECT_FLOAT_EQ(AngleOf("F1"), 0.0f);
    int flip = 0;
    T("Q")->GetFlip(&flip);
    EXPECT_EQ(flip, 0);
}

TEST_F(ModeEditOperationsTest, RunningOutOfMemoryWhileDeletingLeavesThePageAsItWas)
{
    // P is emptied first (its photo's use is the first released), then the
    // deletion of Q runs out of memory: P must get its photo back.
    Select({"P", "Q"});
    const std::string before = PageState();
    const int steps = controller_->GetUndoCount();
    // The second release throws, at a point where P has already been changed. With 1 it would
    // throw before any change was complete, and the way back would hardly be tested.
    view_.throwOnRelease = 2;

    // The exception must not leave the controller; the caller sees only the 0 of a deletion that
    // did not happen.
    EXPECT_EQ(controller_->DeleteSelection(), 0);
    EXPECT_EQ(controller_->GetUndoCount(), steps);
    EXPECT_EQ(PageState(), before);
}

TEST_F(ModeEditOperationsTest, AGroupThatCannotBeMadeRepaintsTheItemsItDeselected)
{
    // A layout frame's member is never grouped, which leaves one item.
    Select({"P", "F1"});
    const std::string before = PageState();
    const int steps = controller_->GetUndoCount();
    std::vector<RedrawArea> areas;
    // Taken while F1 is still selected, because the call below deselects it and the areas to
    // repaint may then be different.
    T("F1")->GetInvalidRects(&areas);
    // Drops the repaints caused by setting up, so that a match further down can come only from
    // GroupSelection.
    view_.redrawn.clear();

    EXPECT_EQ(controller_->GroupSelection(), 0);
    EXPECT_EQ(controller_->GetUndoCount(), steps);
    EXPECT_EQ(PageState(), before);
    EXPECT_FALSE(T("F1")->IsSelected());
    // Must stop here when empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(areas.empty());
    EXPECT_NE(std::find(view_.redrawn.begin(), view_.redrawn.end(), areas.front()), view_.redrawn.end());
}

TEST_F(ModeEditOperationsTest, ArrangingWithoutPrimaryMakesTheFirstSelectedItemPrimary)
{
    // Named in reverse on purpose: F1 was added to the page before F2, so it must become the
    // reference although F2 was selected first. F2's left edge then moves from 5000 to F1's 1000.
    Select({"F2", "F1"});
    ASSERT_EQ(controller_->ArrangePosition(1), 1);
    EXPECT_EQ(factory_.last->GetPrimaryTracker(), T("F1")) << "array order, back to front";
    EXPECT_TRUE(T("F1")->IsPrimary());
    EXPECT_EQ(RectOf("F2").left, 1000);
}

TEST_F(ModeEditOperationsTest, AClickedPrimaryItemIsTheReference)
{
    // A click picks F2, a Shift+click adds F1: F2 stays primary.
    ASSERT_EQ(controller_->OnLButtonDown(0, 7000, 10500), kCmdOk);
    // Released at the point where it was pressed, so the gesture stays a click and does not become
    // a drag. Both points are the centres of their figures.
    controller_->OnLButtonUp(0, 7000, 10500);
    ASSERT_EQ(controller_->OnLButtonDown(0x4, 2000, 7000), kCmdOk);
    controller_->OnLButtonUp(0x4, 2000, 7000);
    ASSERT_EQ(factory_.last->GetPrimaryTracker(), T("F2"));

    ASSERT_EQ(controller_->ArrangeSize(2), 1);
    // F2 is 12000 - 9000 = 3000 high, F1 was 2000. Going by array order, F1 would have been the
    // reference and kept its 2000, so 3000 shows that the clicked primary item wins.
    EXPECT_EQ(RectOf("F1").Height(), 3000);
}

TEST_F(ModeEditOperationsTest, RetouchOpensItsDialogAndRecordsOnlyWhatWasApplied)
{
    struct Row {
        int (CFLJobController::*op)();
        const char* dialog;
    };
    const Row rows[] = {
        {&CFLJobController::RetouchBrightnessContrast, "RunBrightnessContrastDialog"},
        {&CFLJobController::RetouchCropCut, "RunCropDialog"},
        {&CFLJobController::RetouchSepiaMono, "RunSepiaMonochromeDialog"},
        {&CFLJobController::RetouchSoftEdge, "RunSoftEdgeDialog"},
        {&CFLJobController::RetouchTranslateColor, "RunTranslateColorDialog"},
    };
    // F1 is selected too but has no photo, so it must not be among the dialog's targets.
    Select({"Q", "F1"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dialog);
        // Read again for every row, because the applied retouches are not undone and the count
        // keeps growing.
        const int steps = controller_->GetUndoCount();
        // false means that the user cancelled: the operation answers kCmdNotApplicable and records
        // nothing.
        view_.dialog = [](const std::vector<CFLAbstractTracker*>&) { return false; };
        EXPECT_EQ((controller_->*row.op)(), kCmdNotApplicable) << "cancelled";
        EXPECT_EQ(controller_->GetUndoCount(), steps);
        ASSERT_FALSE(view_.dialogsRun.empty());
        EXPECT_EQ(view_.dialogsRun.back(), row.dialog);
        EXPECT_EQ(view_.dialogTargets, std::vector<CFLAbstractTracker*>{T("Q")}) << "only the photo";

        // true means applied. The same brightness change is made whichever dialog is asked for,
        // since the test is about recording and not about the retouch itself. From the second row
        // on, Q already has these values and a step is still expected, so the dialog's answer
        // counts and not a difference in the photo.
        view_.dialog = [](const std::vector<CFLAbstractTracker*>& targets) {
            for (CFLAbstractTracker* target : targets)
                target->SetBrightnessContrast(30, -20);
            return true;
        };
        EXPECT_EQ((controller_->*row.op)(), kCmdOk) << "applied";
        EXPECT_EQ(controller_->GetUndoCount(), steps + 1);
    }
    std::int16_t brightness = 0;
    std::int16_t contrast = 0;
    T("Q")->GetBrightnessContrast(&brightness, &contrast);
    EXPECT_EQ(brightness, 30);
}

TEST(ModeEditOperationsWithoutControllerTest, AnswerAsTheTableSays)
{
    // Calls the mode directly, with no controller behind it. The first four operations answer a
    // plain 0, the others kCmdMissing.
    CFLModeEdit mode(nullptr);
    const FillAttr fill;
    const StrokeAttr stroke;
    const ShadowAttr shadow;
    const TextAttr style;
    EXPECT_EQ(mode.DeleteSelection(), 0);
    EXPECT_EQ(mode.ChangeZOrder(0), 0);
    EXPECT_EQ(mode.GroupSelection(), 0);
    EXPECT_EQ(mode.ArrangeSize(1), 0);
    EXPECT_EQ(mode.RotateFlip(90.0f, 0, kChgAngle), kCmdMissing);
    // With an empty mask the request is turned down before the controller is looked for, so the
    // answer differs from the line above.
    EXPECT_EQ(mode.RotateFlip(90.0f, 0, 0), kCmdNotApplicable) << "the mask is checked first";
    EXPECT_EQ(mode.SetPositionSize(FlRect{0, 0, 10, 10}, kChgWidth), kCmdMissing);
    EXPECT_EQ(mode.SetFillStroke(fill, stroke, kChgFillOn), kCmdMissing);
    EXPECT_EQ(mode.SetShadow(shadow, kChgShadowOn), kCmdMissing);
    EXPECT_EQ(mode.SetTextStyle(style, kChgBold), kCmdMissing);
    EXPECT_EQ(mode.ExchangePhotos(), kCmdMissing);
    EXPECT_EQ(mode.AssociateLayoutFrame(true), kCmdMissing);
    EXPECT_EQ(mode.RetouchSepiaMono(), kCmdMissing);
}
