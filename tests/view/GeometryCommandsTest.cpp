/*
 * Runs the move, resize, rotate, text curve, line handle and photo turn commands on real trackers
 * and checks the geometry after execute, undo and redo. The fixture's helpers build trackers, give
 * them the controller's context and keep ownership, while commands and tests work with raw
 * pointers. Run binds a command, executes it and records it only when it answers kCmdOk, so a
 * refused step leaves the undo history as it was. Most checks compare Geometry values taken before
 * and after a step, which have to match exactly once the step is undone.
 */
#include "model/CmdResult.h"
#include "model/commands/CFLCmdMove.h"
#include "model/commands/CFLCmdMoveLineHandle.h"
#include "model/commands/CFLCmdResize.h"
#include "model/commands/CFLCmdRotate.h"
#include "model/commands/CFLCmdRotatePhoto.h"
#include "model/commands/CFLCmdTextCurve.h"
#include "model/commands/ResizeInfo.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/records/ShadowAttr.h"
#include "model/trackers/LineTrackerEnds.h"
#include "model/trackers/TrackerType.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerRect.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include "ImageFrameFixture.h"
#include "support/TestJobSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// Everything a geometry command may change on a tracker.
struct Geometry {
    FlRect rect;
    float angle = 0;
    std::map<int, FlRect> handles;
    // Both ends stay at their default for trackers that offer no LineTrackerEnds, so they compare
    // equal there and only lines are told apart by them.
    FlPoint start;
    FlPoint end;
    int curve = 0;
    int photoRotation = 0;
    // The comparison is member by member and exact, the float angle included. An undo that
    // recomputes the old geometry and lands a rounding step away therefore fails; it has to bring
    // back the stored values.
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// Google Test finds this through argument-dependent lookup and uses it for failure messages. Only
// the number of handle boxes is printed, so two values that differ just in the position of a box
// read the same in the message.
void PrintTo(const Geometry& g, std::ostream* out)
{
    *out << "rect ";
    PrintTo(g.rect, out);
    *out << " angle " << g.angle << " ends ";
    PrintTo(g.start, out);
    PrintTo(g.end, out);
    *out << " curve " << g.curve << " photo " << g.photoRotation << " handles " << g.handles.size();
}

// Reads the state through the tracker's public getters and changes nothing, so it can be called
// between any two steps of a command's life.
Geometry GeometryOf(CFLAbstractTracker& tracker)
{
    Geometry g;
    g.rect = RectOf(tracker);
    g.angle = AngleOf(tracker);
    g.handles = HandleBoxes(tracker);
    // The lookup answers null for a tracker without line ends, which is how one function serves
    // figures, texts, photos and lines alike.
    if (LineTrackerEnds* ends = LineTrackerEnds::Of(&tracker)) {
        ends->GetStartPoint(&g.start);
        ends->GetEndPoint(&g.end);
    }
    // Both getters write through a pointer. A tracker that leaves the argument alone keeps the 0
    // from Geometry, so the field then says nothing but still compares equal.
    tracker.GetCurve(&g.curve);
    tracker.GetImageRotation(&g.photoRotation);
    return g;
}

// The result keeps the order of the trackers, so entry i belongs to tracker i. Tests that index
// into it rely on that.
std::vector<Geometry> GeometryOf(const std::vector<CFLAbstractTracker*>& trackers)
{
    std::vector<Geometry> all;
    for (CFLAbstractTracker* tracker : trackers)
        all.push_back(GeometryOf(*tracker));
    return all;
}

// Works on a copy of DefaultShadowAttr, so the shared default stays as it is for other tests.
ShadowAttr SharpShadow()
{
    ShadowAttr values = DefaultShadowAttr;
    values.dropShadow = 1;
    values.gradation = 0;
    return values;
}

// Without a shadow item or without a picture the answer is a default QSize, which Qt makes -1 x
// -1. A missing picture can therefore never pass for one of the expected sizes.
QSize ShadowPictureSize(const CFLAbstractTracker& tracker)
{
    const CFLItemShadow* shadow = tracker.GetShadowItem();
    const std::shared_ptr<gfx::Bitmap> picture = shadow ? shadow->GetShadowBitmap() : nullptr;
    return picture ? QSize(picture->Width(), picture->Height()) : QSize();
}

// A rectangle whose snapshots run out: it gives `snapshots` of them, then
// none, as a tracker that can no longer say what it was.
class ForgetfulRect : public CFLTrackerRect {
public:
    ForgetfulRect(const FlRect& r, int snapshots)
        : CFLTrackerRect(r.left, r.top, r.right, r.bottom), snapshots_(snapshots)
    {
        // The item is set here because this class is built directly with make_unique and not
        // through the fixture's Figure helper.
        SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    }
    std::unique_ptr<CFLInfo> CreateInfo() override
    {
        // With a count of 1 the first call succeeds and the second answers null, so a command gets
        // its snapshot before the change but not the one after it.
        if (snapshots_ == 0)
            return nullptr;
        --snapshots_;
        return CFLTrackerRect::CreateInfo();
    }

private:
    int snapshots_;
};

// The one-page job with the view's adapter and the program's imaging. The
// trackers live as long as the fixture, past the history that refers to
// them.
class GeometryCommandsTest : public ImageFrameFixture {
protected:
    // Keeps the tracker in the controller's context, as a page would give it.
    template <class Tracker>
    Tracker* Keep(std::unique_ptr<Tracker> tracker)
    {
        tracker->SetContext(Context());
        // The raw pointer has to be read before the move, which leaves the unique_ptr empty.
        Tracker* kept = tracker.get();
        owned_.push_back(std::move(tracker));
        return kept;
    }

    CFLTrackerFigure* Figure(const FlRect& r)
    {
        auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
        figure->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
        return Keep(std::move(figure));
    }

    // The two points are the ends before the turn; the angle is applied afterwards. GetEndPoints
    // keeps answering in these unturned coordinates, while the handles stand at the turned places.
    CFLTrackerLine* Line(FlPoint start, FlPoint end, float angle = 0)
    {
        auto line = std::make_unique<CFLTrackerLine>(start.x, start.y, end.x, end.y);
        line->SetItem(std::make_unique<CFLItemLine>());
        line->Rotate(angle, false);
        return Keep(std::move(line));
    }

    CFLTrackerTextFrame* Text(const FlRect& r, int curve = 0)
    {
        auto frame = std::make_unique<CFLTrackerTextFrame>(r.left, r.top, r.right, r.bottom);
        frame->SetItem(std::make_unique<CFLItemText>());
        frame->SetCurve(curve);
        return Keep(std::move(frame));
    }

    CFLTrackerGuide* Guide(int position, int orientation)
    {
        // The constructor wants a context at once, so it gets the shared test one; Keep then sets
        // the fixture's own, as for the other trackers.
        auto guide = std::make_unique<CFLTrackerGuide>(position, orientation, fltest::LivingTrackerContext());
        guide->SetItem(std::make_unique<CFLItemGuide>());
        return Keep(std::move(guide));
    }

    // A layout frame over the whole page with one window.
    CFLTrackerLayoutFrame* LayoutFrame(const PhotoWindowRect& window)
    {
        const std::vector<PhotoWindowRect> windows{window};
        auto frame = std::make_unique<CFLTrackerLayoutFrame>(0, 0, 21000, 29700, &windows);
        frame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, "frame.dnf"));
        return Keep(std::move(frame));
    }

    // A photo frame showing the photo at `path` (none loaded yet).
    CFLTrackerPhotoFrame* Photo(const FlRect& r, const std::string& path = "")
    {
        return Keep(MakePhotoFrame(r, path));
    }

    // The frame answers a plain pointer and hands the ownership over separately through the out
    // parameter. The helper returns the caption only if both name the same object and null
    // otherwise, so that a test never works with a tracker that nobody keeps.
    CFLAbstractTracker* CaptionOf(CFLTrackerPhotoFrame* frame)
    {
        std::unique_ptr<CFLAbstractTracker> made;
        CFLAbstractTracker* caption = frame->CreateCaption(&made);
        EXPECT_NE(made, nullptr);
        return Keep(std::move(made)) == caption ? caption : nullptr;
    }

    static CFLItemPhoto* PhotoItemOf(const CFLTrackerPhotoFrame& frame)
    {
        // Starts as null so that a frame which does not fill in the pointer yields null and not
        // garbage.
        CFLItemPhoto* photo = nullptr;
        frame.GetPhotoItem(&photo);
        return photo;
    }

    // Runs the command and hands it to the history when it ran; the answer
    // of Execute.
    int Run(std::unique_ptr<CFLAbstractCommand> command)
    {
        // Binding comes before Execute, so the command has what the controller gives it when it
        // runs. Tests that call Execute on a local command skip this step and the history as well.
        controller_->BindCommand(*command);
        const int executed = command->Execute();
        // A command that was refused is destroyed when this function returns. That is why tests of
        // refusals can expect the undo count to be unchanged.
        if (executed == kCmdOk) {
            EXPECT_EQ(controller_->AddCommand(command), kCmdOk);
        }
        return executed;
    }

    // Holds pointers and not trackers, so the raw pointers given out stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<CFLAbstractTracker>> owned_;
};

// --- undo and redo -------------------------------------------------------------

struct RoundTrip {
    const char* name;
    // Builds the scene, answers the command for it and the trackers whose
    // geometry counts.
    std::function<std::unique_ptr<CFLAbstractCommand>(std::vector<CFLAbstractTracker*>*)> make;
};

// Takes each command once through execute and then twice through undo and redo. The scenes mix
// tracker kinds where the command accepts several, because each kind stores its geometry in its
// own way.
TEST_F(GeometryCommandsTest, UndoAndRedoRestoreTheExactGeometry)
{
    // Each entry fills the scene before it constructs the command, since the command is given a
    // pointer to that vector.
    const RoundTrip cases[] = {
        {"move",
         [this](std::vector<CFLAbstractTracker*>* scene) {
             *scene = {Figure({1000, 1000, 5000, 4000}), Line({2000, 6000}, {7000, 9000}, 30),
                       Text({1000, 10000, 9000, 12000}, 800)};
             return std::make_unique<CFLCmdMove>(scene, 1234, -567);
         }},
        {"resize keeping the left and top edges",
         [this](std::vector<CFLAbstractTracker*>* scene) {
             // The figure is turned before the command exists, so the resize and its undo are
             // tried on a tracker whose angle is not zero.
             CFLTrackerFigure* turned = Figure({1000, 1000, 5000, 4000});
             turned->Rotate(30, false);
             *scene = {turned, Line({2000, 6000}, {7000, 9000}), Text({1000, 10000, 9000, 12000}, 800)};
             // The flags after the two factors are keep left, right, top, bottom and then from a
             // drag. Here the left and top edges are held, while the width grows by half and the
             // height shrinks to three quarters.
             return std::make_unique<CFLCmdResize>(scene, 1.5, 0.75, true, false, true, false, true);
         }},
        {"rotate by 30",
         [this](std::vector<CFLAbstractTracker*>* scene) {
             *scene = {Figure({1000, 1000, 5000, 4000}), Line({2000, 6000}, {7000, 9000}, 10),
                       Text({1000, 10000, 9000, 12000}, 800)};
             // The last argument separates the two kinds of turn: true here and false in the next
             // case, so both are covered.
             return std::make_unique<CFLCmdRotate>(scene, 30.0f, true);
         }},
        {"rotate to 200",
         [this](std::vector<CFLAbstractTracker*>* scene) {
             *scene = {Figure({1000, 1000, 5000, 4000}), Text({1000, 10000, 9000, 12000})};
             return std::make_unique<CFLCmdRotate>(scene, 200.0f, false);
         }},
        {"text curve",
         [this](std::vector<CFLAbstractTracker*>* scene) {
             *scene = {Text({1000, 10000, 9000, 12000}, 800), Figure({1000, 1000, 5000, 4000})};
             return std::make_unique<CFLCmdTextCurve>(scene, 1500);
         }},
        {"line end handle",
         [this](std::vector<CFLAbstractTracker*>* scene) {
             CFLTrackerLine* line = Line({2000, 6000}, {7000, 9000}, 25);
             *scene = {line};
             return std::make_unique<CFLCmdMoveLineHandle>(line, kHandleLineEnd, 900, -400);
         }},
        {"photo turn",
         [this](std::vector<CFLAbstractTracker*>* scene) {
             *scene = {Photo({1000, 1000, 5000, 4000}), Photo({6000, 1000, 9000, 4000})};
             return std::make_unique<CFLCmdRotatePhoto>(scene, std::int16_t(-90));
         }},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CFLAbstractTracker*> scene;
        std::unique_ptr<CFLAbstractCommand> command = c.make(&scene);
        // Taken after the scene is built but before the command runs. Any preparation inside the
        // case, such as an initial turn, is part of the state that undo must return to.
        const std::vector<Geometry> before = GeometryOf(scene);
        ASSERT_EQ(Run(std::move(command)), kCmdOk);
        const std::vector<Geometry> after = GeometryOf(scene);
        // Without this check a command that changes nothing would pass the undo and redo
        // comparisons below.
        ASSERT_NE(after, before);

        // The second round starts from a redone state, not from the first execution. It catches a
        // command whose snapshots are used up or altered by the first undo. Each round ends with a
        // redo, so the next case records its command on top of a complete history.
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(controller_->Undo(), kCmdOk);
            EXPECT_EQ(GeometryOf(scene), before);
            ASSERT_EQ(controller_->Redo(), kCmdOk);
            EXPECT_EQ(GeometryOf(scene), after);
        }
    }
}

// --- move ------------------------------------------------------------------------

TEST_F(GeometryCommandsTest, ACaptionMovesOnceWithItsFrameAndAloneWithoutIt)
{
    // The caption must shift by (300, 200) whether or not its frame is a target as well. Its left
    // edge goes from 1000 to 1300; if the frame carried it and its own entry moved it again, it
    // would end at 1600.
    struct Case {
        const char* name;
        bool frameSelected;
        bool frameMoved;  // the frame is among the targets
        FlRect frameAfter;
        FlRect captionAfter;
    };
    // The caption strip lies right below the frame: (1000, 4000, 5000, 5500).
    const Case cases[] = {
        {"frame and caption selected", true, true, {1300, 2200, 5300, 4200}, {1300, 4200, 5300, 5700}},
        {"only the caption", false, false, {1000, 2000, 5000, 4000}, {1300, 4200, 5300, 5700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFLTrackerPhotoFrame* frame = Photo({1000, 2000, 5000, 4000});
        CFLAbstractTracker* caption = CaptionOf(frame);
        ASSERT_NE(caption, nullptr);
        // The selected state on the tracker and the list of targets given to the command are
        // separate inputs, so the test sets both to describe the same situation.
        frame->Select(c.frameSelected);
        caption->Select(true);
        std::vector<CFLAbstractTracker*> selection{caption};
        if (c.frameMoved)
            selection.insert(selection.begin(), frame);

        ASSERT_EQ(Run(std::make_unique<CFLCmdMove>(&selection, 300, 200)), kCmdOk);
        EXPECT_EQ(RectOf(*frame), c.frameAfter);
        EXPECT_EQ(RectOf(*caption), c.captionAfter);
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(RectOf(*frame), (FlRect{1000, 2000, 5000, 4000}));
        EXPECT_EQ(RectOf(*caption), (FlRect{1000, 4000, 5000, 5500}));
    }
}

// Everything selected, as Select all leaves a page with a layout frame: the
// frame, its members and a member's caption. The frame carries its members,
// and each member its caption, exactly once.
TEST_F(GeometryCommandsTest, ALayoutFrameCarriesItsMembersOnceAndUndoPutsBackItsWindows)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CFLAbstractCommand>(std::vector<CFLAbstractTracker*>*)> make;
        // Left at (0, 0) for the resize and the turn, where there is no common offset to check. A
        // zero x switches the per-tracker check off.
        FlPoint moved;  // the offset every tracker shows, for the move
    };
    const Case cases[] = {
        {"move", [](auto* selection) { return std::make_unique<CFLCmdMove>(selection, 500, -300); }, {500, -300}},
        {"resize",
         [](auto* selection) {
             return std::make_unique<CFLCmdResize>(selection, 0.5, 0.5, false, false, false, false, true);
         },
         {}},
        {"turn to 90", [](auto* selection) { return std::make_unique<CFLCmdRotate>(selection, 90.0f, false); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFLTrackerLayoutFrame* frame = LayoutFrame({2000, 3000, 8000, 7000, 0});
        // This photo covers the frame's window exactly. The next one lies outside it and is a
        // member all the same, as is the line.
        CFLTrackerPhotoFrame* inWindow = Photo({2000, 3000, 8000, 7000});
        CFLTrackerPhotoFrame* captioned = Photo({10000, 12000, 16000, 16000});
        CFLAbstractTracker* caption = CaptionOf(captioned);
        CFLTrackerLine* line = Line({3000, 20000}, {9000, 20000});
        ASSERT_EQ(frame->AddPhotoFrames({inWindow, captioned, line}), kCmdOk);
        // Members appear here next to the frame that carries them, which is the situation where a
        // shift could be applied twice. The left end of the line must go from 3000 to 3500 and not
        // to 4000.
        std::vector<CFLAbstractTracker*> selection{frame, inWindow, captioned, caption, line};
        for (CFLAbstractTracker* tracker : selection)
            tracker->Select(true);
        const std::vector<Geometry> before = GeometryOf(selection);
        // The windows are kept separately because Geometry does not contain them. An undo that
        // restored just the trackers would otherwise go unnoticed.
        const std::vector<PhotoWindowRect> windowsBefore = frame->GetPhotoWindowRects();

        ASSERT_EQ(Run(c.make(&selection)), kCmdOk);
        const std::vector<Geometry> after = GeometryOf(selection);
        const std::vector<PhotoWindowRect> windowsAfter = frame->GetPhotoWindowRects();
        ASSERT_NE(after, before);
        // The windows have to follow in each of the three cases, or comparing them after undo
        // would prove nothing.
        ASSERT_NE(windowsAfter, windowsBefore);
        if (c.moved.x != 0) {
            for (std::size_t i = 0; i < selection.size(); ++i) {
                const FlRect& r = before[i].rect;
                EXPECT_EQ(after[i].rect, (FlRect{r.left + c.moved.x, r.top + c.moved.y, r.right + c.moved.x,
                                                 r.bottom + c.moved.y}))
                    << "tracker " << i;
            }
        }

        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(controller_->Undo(), kCmdOk);
            EXPECT_EQ(GeometryOf(selection), before);
            EXPECT_EQ(frame->GetPhotoWindowRects(), windowsBefore);
            ASSERT_EQ(controller_->Redo(), kCmdOk);
            EXPECT_EQ(GeometryOf(selection), after);
            EXPECT_EQ(frame->GetPhotoWindowRects(), windowsAfter);
        }
    }
}

// A turn to 45 degrees is refused as a whole: the photo in the window could turn on its own, but
// it must stay as it is because the frame cannot follow.
TEST_F(GeometryCommandsTest, ALayoutFrameRefusesATurnOffTheRightAnglesAndNothingIsRecorded)
{
    CFLTrackerLayoutFrame* frame = LayoutFrame({2000, 3000, 8000, 7000, 0});
    CFLTrackerPhotoFrame* inWindow = Photo({2000, 3000, 8000, 7000});
    ASSERT_EQ(frame->AddPhotoFrame(inWindow), kCmdOk);
    std::vector<CFLAbstractTracker*> selection{frame, inWindow};
    const std::vector<Geometry> before = GeometryOf(selection);
    EXPECT_EQ(Run(std::make_unique<CFLCmdRotate>(&selection, 45.0f, false)), kCmdNotApplicable);
    EXPECT_EQ(GeometryOf(selection), before);
    // Google Test builds a new fixture for each test, so the count starts at zero here, and
    // setting up the frame with its member adds no step.
    EXPECT_EQ(controller_->GetUndoCount(), 0);
}

// An offset of (0, 0) is not a step. The smallest int is refused because its opposite does not
// exist: 2147483648 is one more than an int can hold, so no undo could move back by it.
TEST_F(GeometryCommandsTest, AMoveWithoutOffsetOrWithoutOppositeIsRefused)
{
    CFLTrackerFigure* figure = Figure({1000, 1000, 5000, 4000});
    std::vector<CFLAbstractTracker*> selection{figure};
    const int intMin = std::numeric_limits<int>::min();
    for (const FlPoint d : {FlPoint{0, 0}, FlPoint{intMin, 0}, FlPoint{0, intMin}}) {
        CFLCmdMove move(&selection, d.x, d.y);
        EXPECT_EQ(move.Execute(), kCmdNotApplicable);
        EXPECT_EQ(RectOf(*figure), (FlRect{1000, 1000, 5000, 4000}));
    }
}

// --- resize ----------------------------------------------------------------------

TEST_F(GeometryCommandsTest, AResizeByNothingIsRecordedAndChangesNothing)
{
    // A factor of 0.0 in both directions means no change of size here, not a collapse to an empty
    // rectangle. Unlike a move by nothing it is accepted, so it takes up one place in the history.
    CFLTrackerFigure* figure = Figure({1000, 1000, 5000, 4000});
    std::vector<CFLAbstractTracker*> selection{figure};
    const Geometry before = GeometryOf(*figure);
    ASSERT_EQ(Run(std::make_unique<CFLCmdResize>(&selection, 0.0, 0.0, false, false, false, false, false)),
              kCmdOk);
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    EXPECT_EQ(GeometryOf(*figure), before);
    EXPECT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(GeometryOf(*figure), before);
}

// An axis with no kept edge grows about its centre, and so does one with both edges kept. The
// centre of the figure is (3000, 2500): keeping the left edge gives 1000 to 7000 across, while the
// height spreads to 2500 - 3000 = -500 and 2500 + 3000 = 5500. Keeping the bottom at 4000 puts the
// top at 4000 - 6000 = -2000.
TEST_F(GeometryCommandsTest, EachKeepFlagHoldsItsOwnEdge)
{
    struct Case {
        const char* name;
        bool left, right, top, bottom;
        FlRect after;
    };
    // 4000 x 3000 scaled by 1.5 x 2 to 6000 x 6000.
    const Case cases[] = {
        {"left", true, false, false, false, {1000, -500, 7000, 5500}},
        {"right", false, true, false, false, {-1000, -500, 5000, 5500}},
        {"top", false, false, true, false, {0, 1000, 6000, 7000}},
        {"bottom", false, false, false, true, {0, -2000, 6000, 4000}},
        {"left and right: the centre", true, true, false, false, {0, -500, 6000, 5500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFLTrackerFigure* figure = Figure({1000, 1000, 5000, 4000});
        std::vector<CFLAbstractTracker*> selection{figure};
        ASSERT_EQ(Run(std::make_unique<CFLCmdResize>(&selection, 1.5, 2.0, c.left, c.right, c.top, c.bottom,
                                                     false)),
                  kCmdOk);
        EXPECT_EQ(RectOf(*figure), c.after);
    }
}

// Each case sets a single flag, so two flags swapped on the way from the constructor to the answer
// show up.
TEST_F(GeometryCommandsTest, GetResizeParamsAnswersTheFactorsAndFlagsByName)
{
    struct Case {
        const char* name;
        bool left, right, top, bottom, drag;
    };
    const Case cases[] = {
        {"left", true, false, false, false, false},   {"right", false, true, false, false, false},
        {"top", false, false, true, false, false},    {"bottom", false, false, false, true, false},
        {"from a drag", false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The null target list does no harm because the command is never executed; the answer
        // comes from the constructor's arguments alone.
        CFLCmdResize resize(nullptr, 1.25, 0.5, c.left, c.right, c.top, c.bottom, c.drag);
        ResizeInfo info;
        ASSERT_TRUE(resize.GetResizeParams(&info));
        EXPECT_EQ(info.scaleX, 1.25);
        EXPECT_EQ(info.scaleY, 0.5);
        EXPECT_EQ(info.keepLeft, c.left);
        EXPECT_EQ(info.keepRight, c.right);
        EXPECT_EQ(info.keepTop, c.top);
        EXPECT_EQ(info.keepBottom, c.bottom);
        EXPECT_EQ(info.fromDrag, c.drag);
        EXPECT_EQ(info.extra, 1) << "no command writes it";
    }
    ResizeInfo untouched;
    // A command that is no resize answers false and must leave the caller's struct as it was,
    // which the untouched factor of 0.0 shows.
    CFLCmdMove move(nullptr, 1, 1);
    EXPECT_FALSE(move.GetResizeParams(&untouched));
    EXPECT_EQ(untouched.scaleX, 0.0);
}

// The picture is 600 wide at both sizes and its height follows the shape of the figure: 4000 x
// 3000 gives 450, and doubled in width, 8000 x 3000, it gives 600 * 3000 / 8000 = 225. The height
// thus tells whether the shadow was made again after execute, undo and redo.
TEST_F(GeometryCommandsTest, ShadowsFollowEveryResizeStep)
{
    CFLTrackerFigure* figure = Figure({0, 0, 4000, 3000});
    ASSERT_TRUE(figure->SetShadow(SharpShadow(), true));
    ASSERT_EQ(ShadowPictureSize(*figure), QSize(600, 450));
    std::vector<CFLAbstractTracker*> selection{figure};
    ASSERT_EQ(Run(std::make_unique<CFLCmdResize>(&selection, 2.0, 1.0, true, false, true, false, true)), kCmdOk);
    EXPECT_EQ(ShadowPictureSize(*figure), QSize(600, 225));
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(ShadowPictureSize(*figure), QSize(600, 450));
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(ShadowPictureSize(*figure), QSize(600, 225));
}

// Both conditions must hold, so the second and third case each drop one of them and expect no
// request for the picture.
TEST_F(GeometryCommandsTest, OnlyACoveringPhotoWithACutOutIsRebuiltForItsNewSize)
{
    const std::string photo = WritePicture("photo.png", Filled(200, 100, QColor(200, 0, 0)));
    const std::string shape = WritePicture("shape.png", Filled(20, 10, QColor(0, 0, 255)));
    struct Case {
        const char* name;
        int placement;
        bool cutOut;
        bool rebuilt;
    };
    const Case cases[] = {
        {"covering, cut out", kPlaceCover, true, true},
        {"fitted inside, cut out", kPlaceFitInside, true, false},
        {"covering, no cut-out", kPlaceCover, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFLTrackerPhotoFrame* frame = Photo({0, 0, 2000, 1000}, photo);
        frame->SetIndicateType(c.placement);
        if (c.cutOut)
            frame->SetCutOut(shape, 0);
        std::vector<CFLAbstractTracker*> selection{frame};
        // Building the frame may have asked for pictures too. Clearing the record here leaves only
        // the requests that the command causes.
        view_.imagePathKinds.clear();
        ASSERT_EQ(Run(std::make_unique<CFLCmdResize>(&selection, 2.0, 2.0, true, false, true, false, true)),
                  kCmdOk);
        // The picture as the screen shows it.
        EXPECT_EQ(view_.imagePathKinds, c.rebuilt ? std::vector<int>{2} : std::vector<int>{});
        // Cleared again so that the request made by the execution is not counted for the undo.
        view_.imagePathKinds.clear();
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(view_.imagePathKinds, c.rebuilt ? std::vector<int>{2} : std::vector<int>{})
            << "undo rebuilds it for the old size";
    }
}

// --- snapshots that cannot be taken ----------------------------------------------

using MakeCommand = std::function<std::unique_ptr<CFLAbstractCommand>(const std::vector<CFLAbstractTracker*>*)>;

struct SnapshotCommand {
    const char* name;
    MakeCommand make;
};

// Shared by the tests below, which need commands that depend on snapshots of their targets. Each
// factory takes the target list, so every test can supply its own mix of trackers.
const SnapshotCommand kSnapshotCommands[] = {
    {"resize",
     [](const std::vector<CFLAbstractTracker*>* t) {
         return std::make_unique<CFLCmdResize>(t, 1.5, 1.5, false, false, false, false, false);
     }},
    {"rotate", [](const std::vector<CFLAbstractTracker*>* t) { return std::make_unique<CFLCmdRotate>(t, 45.0f, false); }},
    {"text curve", [](const std::vector<CFLAbstractTracker*>* t) { return std::make_unique<CFLCmdTextCurve>(t, 2000); }},
};

// A guide next to a text frame must neither stop the command nor make its undo fail. A failing
// undo would also cut off the steps recorded earlier, which is why a move is recorded first and
// undone last.
TEST_F(GeometryCommandsTest, GuidesInTheSelectionDoNotBlockTheStepOrTheHistory)
{
    for (const SnapshotCommand& c : kSnapshotCommands) {
        SCOPED_TRACE(c.name);
        CFLTrackerTextFrame* text = Text({1000, 10000, 9000, 12000}, 800);
        CFLTrackerGuide* guide = Guide(5000, kGuideHorizontal);
        std::vector<CFLAbstractTracker*> selection{text, guide};
        // An older step that must stay reachable.
        ASSERT_EQ(Run(std::make_unique<CFLCmdMove>(&selection, 100, 100)), kCmdOk);
        const std::vector<Geometry> moved = GeometryOf(selection);
        const int guidePosition = guide->GetPosition();

        ASSERT_EQ(Run(c.make(&selection)), kCmdOk);
        // The text is the first tracker in the selection, so entry 0 is its geometry after the
        // move.
        EXPECT_NE(GeometryOf(*text), moved[0]);
        EXPECT_EQ(guide->GetPosition(), guidePosition);
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(GeometryOf(selection), moved);
        ASSERT_EQ(controller_->Undo(), kCmdOk) << "the older step";
        // The move had taken the guide from 5000 to 5100. The command under test leaves it there,
        // and undoing the move takes the 100 off again.
        EXPECT_EQ(guide->GetPosition(), guidePosition - 100);
    }
}

TEST_F(GeometryCommandsTest, AStepOfGuidesAloneNeverBlocksTheHistory)
{
    // Guides take a turn or a new size without changing: the step keeps no
    // snapshot and has nothing to put back.
    CFLTrackerGuide* guide = Guide(5000, kGuideVertical);
    std::vector<CFLAbstractTracker*> guides{guide};
    // A curve change needs a text frame, so this one is refused and not recorded. The history then
    // holds just the turn and the resize, which is why the loops below take two steps.
    EXPECT_EQ(Run(std::make_unique<CFLCmdTextCurve>(&guides, 2000)), kCmdNotApplicable);
    ASSERT_EQ(Run(std::make_unique<CFLCmdRotate>(&guides, 45.0f, false)), kCmdOk);
    ASSERT_EQ(Run(std::make_unique<CFLCmdResize>(&guides, 2.0, 2.0, false, false, false, false, false)), kCmdOk);
    for (int step = 0; step < 2; ++step)
        EXPECT_EQ(controller_->Undo(), kCmdOk);
    for (int step = 0; step < 2; ++step)
        EXPECT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(guide->GetPosition(), 5000);
}

// One target that cannot be recorded is enough to refuse the step for all of them. This holds for
// the text curve too, although the group is not a text frame.
TEST_F(GeometryCommandsTest, ATargetWithoutSnapshotRefusesTheStepWithNothingChanged)
{
    for (const SnapshotCommand& c : kSnapshotCommands) {
        SCOPED_TRACE(c.name);
        // A group without its group item can say nothing of its members.
        CFLAbstractTracker* itemless = Keep(std::make_unique<CFLTrackerGroup>(6000, 1000, 9000, 4000));
        ASSERT_EQ(itemless->CreateInfo(), nullptr);
        // The group comes last on purpose for the check: a command that changed its targets one by
        // one while taking snapshots would already have altered the text and the figure when it
        // reached the group.
        std::vector<CFLAbstractTracker*> selection{Text({1000, 10000, 9000, 12000}, 800),
                                                   Figure({1000, 1000, 5000, 4000}), itemless};
        const std::vector<Geometry> before = GeometryOf(selection);
        // Read in each round and compared with itself afterwards, so the check does not depend on
        // what earlier rounds left in the history.
        const int undoCount = controller_->GetUndoCount();
        EXPECT_EQ(Run(c.make(&selection)), kCmdNotApplicable);
        EXPECT_EQ(GeometryOf(selection), before);
        EXPECT_EQ(controller_->GetUndoCount(), undoCount);
    }
}

// The rectangle gives one snapshot and then none, so the command gets past its preparation and
// fails only when it records the result. By then the targets have changed, and the refusal must
// come with their old geometry restored.
TEST_F(GeometryCommandsTest, ASnapshotLostAfterTheChangePutsEverythingBack)
{
    for (const SnapshotCommand& c : kSnapshotCommands) {
        SCOPED_TRACE(c.name);
        std::vector<CFLAbstractTracker*> selection{Text({1000, 10000, 9000, 12000}, 800),
                                                   Keep(std::make_unique<ForgetfulRect>(FlRect{1000, 1000, 5000, 4000}, 1))};
        const std::vector<Geometry> before = GeometryOf(selection);
        EXPECT_EQ(Run(c.make(&selection)), kCmdNotApplicable);
        EXPECT_EQ(GeometryOf(selection), before);
    }
}

// --- line handles ------------------------------------------------------------------

TEST_F(GeometryCommandsTest, ALineHandleMovesItsEndAndTheOtherStays)
{
    // In the turned case the start handle goes from (4000, 3000) to (5000, 3000), which moves the
    // middle to (4500, 5000). Seen from there the start handle is at (500, -2000); turned back by
    // 90 degrees that is (-2000, -500), so the start is (2500, 4500). The end comes to (6500,
    // 5500) the same way.
    struct Case {
        const char* name;
        int kind;
        float angle;
        FlPoint d;
        FlPoint start;  // the line's end points afterwards
        FlPoint end;
    };
    // The line runs from (2000, 5000) to (6000, 5000); turned by 90 degrees
    // about (4000, 5000) its handles stand at (4000, 3000) and (4000, 7000).
    const Case cases[] = {
        {"end handle", kHandleLineEnd, 0, {0, 2000}, {2000, 5000}, {6000, 7000}},
        {"start handle", kHandleLineStart, 0, {-1000, 400}, {1000, 5400}, {6000, 5000}},
        // Handles at (5000, 3000) and (4000, 7000): about their middle
        // (4500, 5000) the ends turned back by 90 degrees.
        {"start handle of a turned line", kHandleLineStart, 90, {1000, 0}, {2500, 4500}, {6500, 5500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFLTrackerLine* line = Line({2000, 5000}, {6000, 5000}, c.angle);
        FlPoint startHandle;
        FlPoint endHandle;
        // These are the places of the handles with the turn applied, unlike GetEndPoints below.
        // Both are needed: the stored end of a turned line changes even when its handle stays
        // where it was.
        ASSERT_TRUE(line->GetEndHandlePoints(&startHandle, &endHandle));
        const Geometry before = GeometryOf(*line);

        ASSERT_EQ(Run(std::make_unique<CFLCmdMoveLineHandle>(line, c.kind, c.d.x, c.d.y)), kCmdOk);
        FlPoint start;
        FlPoint end;
        line->GetEndPoints(&start, &end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
        FlPoint movedStart;
        FlPoint movedEnd;
        ASSERT_TRUE(line->GetEndHandlePoints(&movedStart, &movedEnd));
        // Only the dragged handle gets the offset; the other one is compared with a shift of (0,
        // 0) and so must not move at all.
        const FlPoint shift = c.kind == kHandleLineStart ? c.d : FlPoint{};
        const FlPoint endShift = c.kind == kHandleLineEnd ? c.d : FlPoint{};
        EXPECT_EQ(movedStart, (FlPoint{startHandle.x + shift.x, startHandle.y + shift.y}));
        EXPECT_EQ(movedEnd, (FlPoint{endHandle.x + endShift.x, endHandle.y + endShift.y}));
        // The new direction of the line goes into its end points and leaves the angle alone.
        EXPECT_EQ(AngleOf(*line), c.angle);

        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(GeometryOf(*line), before);
    }
}

// The commands are executed directly, without binding or history, since a refusal has to come
// before anything is touched.
TEST_F(GeometryCommandsTest, ALineHandleCommandNeedsALineAndAnEndHandle)
{
    CFLTrackerLine* line = Line({2000, 5000}, {6000, 5000});
    const Geometry before = GeometryOf(*line);
    EXPECT_EQ(CFLCmdMoveLineHandle(Figure({0, 0, 1000, 1000}), kHandleLineEnd, 100, 0).Execute(),
              kCmdNotApplicable);
    EXPECT_EQ(CFLCmdMoveLineHandle(nullptr, kHandleLineEnd, 100, 0).Execute(), kCmdNotApplicable);
    EXPECT_EQ(CFLCmdMoveLineHandle(line, kHandleTopLeft, 100, 0).Execute(), kCmdNotApplicable);
    // The end stands at 6000, and 6000 + 2147483647 no longer fits an int.
    EXPECT_EQ(CFLCmdMoveLineHandle(line, kHandleLineEnd, kIntMax, 0).Execute(), kCmdNotApplicable)
        << "an end beyond page units";
    EXPECT_EQ(GeometryOf(*line), before);
}

// Unlike a move without offset, a handle step of (0, 0) is accepted and recorded. Its undo and
// redo must then run cleanly and leave the line alone.
TEST_F(GeometryCommandsTest, ALineHandleStepWithoutOffsetKeepsTheLineThroughUndoAndRedo)
{
    CFLTrackerLine* line = Line({2000, 5000}, {6000, 5000});
    const Geometry before = GeometryOf(*line);
    ASSERT_EQ(Run(std::make_unique<CFLCmdMoveLineHandle>(line, kHandleLineStart, 0, 0)), kCmdOk);
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(GeometryOf(*line), before);
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(GeometryOf(*line), before);
}

// --- photo turns -----------------------------------------------------------------

TEST_F(GeometryCommandsTest, APhotoTurnedByMinus90IsUndoneToNoTurn)
{
    CFLTrackerPhotoFrame* frame = Photo({1000, 1000, 5000, 4000});
    // Built directly and given no item, so this frame holds no photo. Together with the figure it
    // shows that targets without a photo are passed over and do not make the command fail.
    CFLTrackerPhotoFrame* empty = Keep(std::make_unique<CFLTrackerPhotoFrame>(6000, 1000, 9000, 4000));
    std::vector<CFLAbstractTracker*> selection{frame, empty, Figure({0, 5000, 1000, 6000})};
    const FlRect frameRect = RectOf(*frame);

    ASSERT_EQ(Run(std::make_unique<CFLCmdRotatePhoto>(&selection, std::int16_t(-90))), kCmdOk);
    int rotation = 0;
    PhotoItemOf(*frame)->GetRotation(&rotation);
    // The angle is kept as -90 and not brought into the range from 0 to 360.
    EXPECT_EQ(rotation, -90);
    EXPECT_EQ(RectOf(*frame), frameRect) << "the frame stays";
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    PhotoItemOf(*frame)->GetRotation(&rotation);
    EXPECT_EQ(rotation, 0);
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    PhotoItemOf(*frame)->GetRotation(&rotation);
    EXPECT_EQ(rotation, -90);
}

// Multiples of 360 bring the photo back to where it was: 360 is one whole turn and -720 is two.
// The third case has a real angle but only a figure and a photo frame without a photo to apply it
// to.
TEST_F(GeometryCommandsTest, APhotoTurnThatTurnsNothingIsRefused)
{
    struct Case {
        const char* name;
        std::int16_t angle;
        bool photo;
    };
    const Case cases[] = {{"a whole turn", 360, true}, {"minus two whole turns", -720, true},
                          {"no photo among the targets", -90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CFLAbstractTracker*> selection{Figure({0, 5000, 1000, 6000}),
                                                   Keep(std::make_unique<CFLTrackerPhotoFrame>(6000, 1000, 9000, 4000))};
        if (c.photo)
            selection.push_back(Photo({1000, 1000, 5000, 4000}));
        EXPECT_EQ(Run(std::make_unique<CFLCmdRotatePhoto>(&selection, c.angle)), kCmdNotApplicable);
        if (c.photo) {
            // Starts at 7, a value that is not expected, so the 0 below must have been written by
            // GetRotation.
            int rotation = 7;
            // The cast relies on the photo frame having been added last, which is so whenever this
            // branch runs.
            PhotoItemOf(static_cast<CFLTrackerPhotoFrame&>(*selection.back()))->GetRotation(&rotation);
            EXPECT_EQ(rotation, 0);
        }
    }
}

// Undo has to go by what the frame holds now. The photo still names the frame as its tracker, so
// following that link would turn a photo which no longer belongs to the frame. The undo itself
// still succeeds.
TEST_F(GeometryCommandsTest, APhotoTakenOutOfItsFrameIsNotTurnedBack)
{
    CFLTrackerPhotoFrame* frame = Photo({1000, 1000, 5000, 4000});
    std::vector<CFLAbstractTracker*> selection{frame};
    ASSERT_EQ(Run(std::make_unique<CFLCmdRotatePhoto>(&selection, std::int16_t(-90))), kCmdOk);
    // Emptying hands the photo to whoever takes it out; it still names the
    // frame as its tracker.
    CFLItemPhoto* photo = PhotoItemOf(*frame);
    std::unique_ptr<CFLAbstractItem> taken;
    // The pointer passed in is empty, so the frame gets nothing in exchange. Afterwards it owns
    // the photo and keeps it alive for the check at the end.
    ASSERT_EQ(frame->SwapItem(taken), 1);
    ASSERT_EQ(taken.get(), photo);
    ASSERT_EQ(taken->GetTracker(), frame);
    EXPECT_EQ(controller_->Undo(), kCmdOk);
    int rotation = 0;
    photo->GetRotation(&rotation);
    EXPECT_EQ(rotation, -90);
}

// --- text curves -----------------------------------------------------------------

TEST_F(GeometryCommandsTest, ACurveChangeEndingUnder150StraightensTheText)
{
    // The limit applies to the size of the curve, whatever its sign: 1000 - 900 = 100 and -1000 +
    // 851 = -149 both become 0, while 1000 - 850 = 150 is kept.
    struct Case {
        const char* name;
        int curve;
        int delta;
        int after;
    };
    const Case cases[] = {
        {"down to 100", 1000, -900, 0},
        {"up to -149", -1000, 851, 0},
        {"to 150", 1000, -850, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFLTrackerTextFrame* text = Text({1000, 10000, 9000, 12000}, c.curve);
        std::vector<CFLAbstractTracker*> selection{text, Figure({0, 0, 1000, 1000})};
        ASSERT_EQ(Run(std::make_unique<CFLCmdTextCurve>(&selection, c.delta)), kCmdOk);
        int curve = -1;
        text->GetCurve(&curve);
        EXPECT_EQ(curve, c.after);
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        text->GetCurve(&curve);
        // The old curve must come from a stored value. Taking the change off the straightened text
        // would give 0 + 900 = 900 in the first case and not 1000.
        EXPECT_EQ(curve, c.curve);
    }
}

// The sum of 4000000000 is beyond an int and is held at 2147483647. Undo again needs the stored
// curve, since subtracting the change from the held value would give 147483647.
TEST_F(GeometryCommandsTest, ACurvePastTheEndOfIntStopsThere)
{
    // The handle areas of bows this deep reach the limits of page units.
    CFLTrackerTextFrame* text = Text({1000, 10000, 9000, 12000}, 2000000000);
    std::vector<CFLAbstractTracker*> selection{text};
    ASSERT_EQ(Run(std::make_unique<CFLCmdTextCurve>(&selection, 2000000000)), kCmdOk);
    int curve = 0;
    text->GetCurve(&curve);
    EXPECT_EQ(curve, kIntMax);
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    text->GetCurve(&curve);
    EXPECT_EQ(curve, 2000000000);
}

// A selection without a text frame and a missing selection are answered in the same way, and the
// rotate command treats a null list like the curve command does.
TEST_F(GeometryCommandsTest, ACurveChangeWithoutTextFrameIsRefused)
{
    std::vector<CFLAbstractTracker*> selection{Figure({0, 0, 1000, 1000})};
    EXPECT_EQ(Run(std::make_unique<CFLCmdTextCurve>(&selection, 1000)), kCmdNotApplicable);
    EXPECT_EQ(Run(std::make_unique<CFLCmdTextCurve>(nullptr, 1000)), kCmdNotApplicable);
    EXPECT_EQ(Run(std::make_unique<CFLCmdRotate>(nullptr, 90.0f, false)), kCmdNotApplicable);
}

}  // namespace
