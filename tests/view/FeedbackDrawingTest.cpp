/*
 * Draws drag feedback through a view proxy onto a window filled with one colour and checks the
 * pixels that result. The feedback inverts pixels, so one call shows an outline and the same call
 * again takes it away; the tests count ground and inverted pixels or compare whole images on that
 * basis. Expected outlines are built in page units and then mapped to pixels at the fixture's
 * scale. For rotation the expected poses come from running the rotate command on freshly built
 * trackers. The last two tests cover a Dc handed in by the caller and a proxy lacking its window
 * or a map.
 */
#include "model/commands/CFLCmdRotate.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include "PageViewFixture.h"
#include "ScreenOutlines.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Inverting replaces a channel c by 255 - c, so 90, 160, 30 becomes 165, 95, 225. A pixel inverted
// twice has the ground colour again.
constexpr QRgb kGround = qRgb(90, 160, 30);
constexpr QRgb kInverted = qRgb(165, 95, 225);
constexpr double kScale = 0.5;
// Passed where a call has no new or no previous shape to draw, so that one outline can be tested
// alone.
constexpr FlRect kNoRect{0, 0, 0, 0};
constexpr FlPoint kNoPoint{0, 0};

// A shape at its own angle turned further by `rotation` about `pivot`.
QPainterPath RotatedOutline(const QPainterPath& atOwnAngle, double rotation, FlPoint pivot)
{
    return TurnedAbout(atOwnAngle, rotation, ToPointF(pivot));
}

// The rectangle is that of the unturned shape; the angle is kept beside it and does not alter it.
std::unique_ptr<CFLTrackerFigure> Figure(const FlRect& r, float angle)
{
    auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
    figure->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    figure->SetAngle(angle);
    return figure;
}

// What a turn is drawn from: the tracker to turn, the trackers whose
// outlines show it (a group's members) and whether they turn about their own
// centres or about the tracker's.
struct TurnScene {
    std::unique_ptr<CFLAbstractTracker> target;
    // Borrowed pointers to target or to trackers it owns, so they are good only as long as target
    // lives.
    std::vector<CFLAbstractTracker*> outlined;
    bool aboutOwnCentre = true;
};

TurnScene ItemAt30()
{
    TurnScene scene;
    scene.target = Figure({5000, 6000, 13000, 10000}, 30);
    scene.outlined = {scene.target.get()};
    return scene;
}

// A group of an upright member and one at 45 degrees.
TurnScene GroupWithTurnedMember()
{
    // The group is centred on (9500, 8500), its members on (6000, 6000) and (13000, 11000). A turn
    // about the group's centre must therefore move both members as well as change their angles.
    std::vector<std::unique_ptr<CFLAbstractTracker>> members;
    members.push_back(Figure({3000, 4000, 9000, 8000}, 0));
    members.push_back(Figure({10000, 9000, 16000, 13000}, 45));
    auto item = std::make_unique<CFLItemGroup>();
    item->AdoptChildren(std::move(members));
    auto group = std::make_unique<CFLTrackerGroup>(2000, 3000, 17000, 14000);
    group->SetItem(std::move(item));
    TurnScene scene;
    // The pointers are taken before the group moves into the scene. Moving the unique_ptr passes
    // on ownership but leaves the objects where they are, so the pointers stay good.
    EXPECT_TRUE(group->GetChildren(&scene.outlined));
    scene.target = std::move(group);
    scene.aboutOwnCentre = false;
    return scene;
}

struct Pose {
    FlRect rect;
    float angle = 0;
};

// Copies the values out, so the result may be read after the trackers are gone, as the rotation
// test does.
std::vector<Pose> PosesOf(const std::vector<CFLAbstractTracker*>& trackers)
{
    std::vector<Pose> poses;
    for (const CFLAbstractTracker* tracker : trackers) {
        Pose pose;
        tracker->GetRect(&pose.rect);
        tracker->GetAngle(&pose.angle);
        poses.push_back(pose);
    }
    return poses;
}

class FeedbackDrawingTest : public PageViewFixture {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        ShowAtScale(kScale);
        window_.Fill(kGround);
    }

    QTransform PageToPixels() const { return PageToPixelsAt(kScale, window_.GetLogPixelsX()); }
    OutlineChanges CompareWithGround(const QPainterPath& outline) const
    {
        // The outline is mapped before NearOutline gets it, so the 2 is measured in pixels and not
        // in page units.
        return CountChanges(window_.Image(), kGround, kInverted, NearOutline(PageToPixels().map(outline), 2));
    }
    double LengthOnScreen(const QPainterPath& outline) const { return PageToPixels().map(outline).length(); }
};

using Draw = std::function<int(CFLViewProxy&, gfx::Dc*)>;

struct FeedbackRow {
    const char* name;
    // With a null Dc the proxy has to take one from the window itself.
    Draw draw;
    QPainterPath outline;  // page units
    // The share of the outline's length that must show inverted: about half
    // of a dotted outline, less where the expected outline is wider than what
    // is drawn.
    double coverage = 0.3;
};

// Each row is drawn twice. The rows named "previous" pass their shape only in the slot for the
// step before, which shows that this slot is drawn even when there is no new shape.
TEST_F(FeedbackDrawingTest, OneCallInvertsTheOutlineAndASecondRestoresEveryPixel)
{
    const FlRect r{3000, 5000, 14000, 11000};
    const FlPoint pivot{10000, 15000};
    const FlPoint a{2000, 14000};
    const FlPoint b{13000, 20000};
    // Halfway between a and b: (2000 + 13000) / 2 = 7500 and (14000 + 20000) / 2 = 17000.
    const FlPoint mid{7500, 17000};
    // Declared before the rows because their lambdas hold it by reference, so it must outlive
    // them.
    const auto text = TextFrameAt({3000, 18000, 17000, 21000}, 2500, 20);

    // The drawing lambda copies what it captures, since kind and angle are gone once this helper
    // returns.
    const auto rectRow = [&](const char* name, int kind, float angle) {
        return FeedbackRow{name,
                           [=](CFLViewProxy& v, gfx::Dc* dc) {
                               return v.DrawRectFeedback(dc, r, kNoRect, kind, angle, 0);
                           },
                           ShapeOutline(r, kind, angle)};
    };
    // The call passes a turn of 45, a previous turn of 0 and the shape's own angle of 30. A
    // previous turn of 0 is drawn too, so two outlines are expected, at 75 and at 30 degrees. With
    // ownCentre the pivot must have no effect and the centre of r counts: (3000 + 14000) / 2 =
    // 8500 and (5000 + 11000) / 2 = 8000.
    const auto rectRotateRow = [&](const char* name, int kind, bool ownCentre) {
        const FlPoint about = ownCentre ? FlPoint{8500, 8000} : pivot;
        return FeedbackRow{name,
                           [=](CFLViewProxy& v, gfx::Dc* dc) {
                               return v.DrawRectRotateFeedback(dc, r, kind, 45, 0, 30, ownCentre, pivot);
                           },
                           Both(RotatedOutline(ShapeOutline(r, kind, 30), 45, about), ShapeOutline(r, kind, 30))};
    };
    // The previous line is given with its ends swapped, b before a, and must still cover the
    // outline from a to b.
    const FeedbackRow rows[] = {
        rectRow("rectangle", kItemRectangle, 0),
        rectRow("rectangle at 30", kItemRectangle, 30),
        rectRow("rounded rectangle at 30", kItemRoundRect, 30),
        rectRow("ellipse at 30", kItemOval, 30),
        rectRow("a photo's rectangle at 300", kItemPhoto, 300),
        {"the previous ellipse alone",
         [=](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawRectFeedback(dc, kNoRect, r, kItemOval, 0, 45); },
         ShapeOutline(r, kItemOval, 45)},
        {"line", [=](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawLineFeedback(dc, a, b, kNoPoint, kNoPoint, 0, 0); },
         LineOutline(a, b, 0)},
        {"line turned about its midpoint",
         [=](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawLineFeedback(dc, a, b, kNoPoint, kNoPoint, 90, 0); },
         LineOutline(a, b, 90)},
        {"the previous line alone",
         [=](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawLineFeedback(dc, kNoPoint, kNoPoint, b, a, 0, 0); },
         LineOutline(a, b, 0)},
        {"line turned about a pivot",
         [=](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawLineRotateFeedback(dc, a, b, 45, 0, 20, false, pivot); },
         Both(RotatedOutline(LineOutline(a, b, 20), 45, pivot), LineOutline(a, b, 20))},
        {"line turned about its own centre",
         [=](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawLineRotateFeedback(dc, a, b, 45, 0, 20, true, pivot); },
         Both(RotatedOutline(LineOutline(a, b, 20), 45, mid), LineOutline(a, b, 20))},
        rectRotateRow("rectangle turned about a pivot", kItemRectangle, false),
        rectRotateRow("rounded rectangle turned about a pivot", kItemRoundRect, false),
        rectRotateRow("ellipse turned about its own centre", kItemOval, true),
        {"curved text",
         [&](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawCurvedTextFeedback(dc, text.get(), nullptr); },
         CurveBandOutline(*text), 0.05},
        {"the previous curved text alone",
         [&](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawCurvedTextFeedback(dc, nullptr, text.get()); },
         CurveBandOutline(*text), 0.05},
    };
    for (const FeedbackRow& row : rows) {
        SCOPED_TRACE(row.name);
        window_.Fill(kGround);
        const QImage before = window_.Image().copy();
        EXPECT_EQ(row.draw(*proxy_, nullptr), kCmdOk);
        const OutlineChanges changes = CompareWithGround(row.outline);
        // Without this lower bound a call that draws nothing would pass all the other pixel
        // checks.
        EXPECT_GT(changes.expected, row.coverage * LengthOnScreen(row.outline));
        EXPECT_EQ(changes.otherwise, 0) << "every touched pixel is inverted";
        EXPECT_EQ(changes.offOutline, 0) << "only the outline";

        EXPECT_EQ(row.draw(*proxy_, nullptr), kCmdOk);
        EXPECT_EQ(window_.Image(), before) << "the second call erases the first";
        // The proxy was given no Dc, so the counts agree only if it hands back what it takes.
        EXPECT_EQ(window_.dcsTaken, window_.dcsReleased);
    }
}

// Shapes without extent are no error: the answer is kCmdOk. noWidth has left and right both at
// 5000, noHeight has top and bottom both at 6000, and p serves as both ends of a line. Angles and
// turns must not make any of them visible.
TEST_F(FeedbackDrawingTest, ShapesWithoutSizeOrLengthChangeNothing)
{
    const FlRect noWidth{5000, 4000, 5000, 9000};
    const FlRect noHeight{3000, 6000, 12000, 6000};
    const FlPoint p{5000, 5000};
    const std::pair<const char*, Draw> rows[] = {
        {"no rectangles", [](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawRectFeedback(dc, kNoRect, kNoRect, 1, 0, 0); }},
        {"flat rectangles",
         [=](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawRectFeedback(dc, noWidth, noHeight, kItemOval, 30, 60); }},
        {"flat rounded rectangles",
         [=](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawRectFeedback(dc, noHeight, noWidth, kItemRoundRect, 0, 0); }},
        {"lines of no length", [=](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawLineFeedback(dc, p, p, p, p, 30, 0); }},
        {"no lines",
         [](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawLineFeedback(dc, kNoPoint, kNoPoint, kNoPoint, kNoPoint, 0, 0); }},
        {"turning a line of no length",
         [=](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawLineRotateFeedback(dc, p, p, 45, 0, 0, false, {0, 0}); }},
        {"turning no rectangle",
         [](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawRectRotateFeedback(dc, kNoRect, 1, 45, 0, 0, true, {}); }},
        {"turning a flat rectangle",
         [=](CFLViewProxy& v, gfx::Dc* dc) {
             return v.DrawRectRotateFeedback(dc, noWidth, 1, 45, 10, 0, false, {9000, 9000});
         }},
        {"no curved text",
         [](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawCurvedTextFeedback(dc, nullptr, nullptr); }},
    };
    // One reference image serves all rows, because no row may change what the next one starts
    // from.
    const QImage before = window_.Image().copy();
    for (const auto& [name, draw] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(draw(*proxy_, nullptr), kCmdOk);
        EXPECT_EQ(window_.Image(), before);
    }
}

TEST_F(FeedbackDrawingTest, RoundedCornersAreAQuarterOfTheSmallerSide)
{
    // 8000 x 4000 view units either way round: corners of 1000 view units,
    // arcs of 500 (about 19 pixels) whose middle passes 5.5 pixels in from
    // the corner on both axes.
    for (const FlRect r : {FlRect{2000, 3000, 18000, 11000}, FlRect{2000, 3000, 10000, 19000}}) {
        SCOPED_TRACE(r.right);
        window_.Fill(kGround);
        ASSERT_EQ(proxy_->DrawRectFeedback(nullptr, r, kNoRect, kItemRoundRect, 0, 0), kCmdOk);
        const QPoint corner = PagePoint(r.left, r.top);
        // The middle of the arc lies 500 * (1 - cos 45) = 146 view units in from either side,
        // which gives the 5.5 pixels. Pixels 0 to 3 on both axes therefore stay clear, and the
        // next square, pixels 4 to 7, catches the arc.
        EXPECT_EQ(CountPixels(QRect(corner, QSize(4, 4)), kInverted), 0) << "the corner is cut";
        EXPECT_GT(CountPixels(QRect(corner + QPoint(4, 4), QSize(4, 4)), kInverted), 0) << "the arc";
        // The outline is dotted, so a box six pixels wide around the middle of the top side is
        // searched rather than a single pixel.
        EXPECT_GT(CountPixels(QRect(PagePoint((r.left + r.right) / 2, r.top) - QPoint(3, 1), QSize(6, 3)), kInverted),
                  0)
            << "the straight side";
    }
}

TEST_F(FeedbackDrawingTest, RotationFeedbackShowsWhereTheRotateCommandPutsTheShapes)
{
    // Each drag step draws the turn of the pointer and the turn of the step
    // before; here 20 degrees before.
    constexpr float kPrevious = 20;
    const std::pair<const char*, std::function<TurnScene()>> scenes[] = {
        {"item at 30", ItemAt30},
        {"group with a turned member", GroupWithTurnedMember},
    };
    for (const auto& [name, make] : scenes) {
        // With a turn of 0 the current outline is the shape in its first pose, and the outline for
        // the previous 20 degrees is still drawn.
        for (const float rotation : {0.0f, 45.0f}) {
            SCOPED_TRACE(testing::Message() << name << ", turned by " << rotation);
            // Where the command puts every outlined shape for either turn.
            std::vector<std::vector<Pose>> after;
            // This order fixes the indices used below: after[0] holds the poses for the current
            // turn, after[1] those for the previous one.
            for (const float turn : {rotation, kPrevious}) {
                // Built anew for each turn, because the command changes the trackers in place and
                // both turns must start from the same pose. The item at 30 ends at 75 for a turn
                // of 45 and at 50 for the previous 20.
                TurnScene turned = make();
                std::vector<CFLAbstractTracker*> targets{turned.target.get()};
                CFLCmdRotate command(&targets, turn, true);
                ASSERT_EQ(command.Execute(), kCmdOk);
                after.push_back(PosesOf(turned.outlined));
            }

            const TurnScene scene = make();
            FlRect whole;
            scene.target->GetRect(&whole);
            // The centre of the tracker being turned, (9000, 8000) for the item and (9500, 8500)
            // for the group, taken before any turn.
            const FlPoint pivot = GetRectCenter(whole);
            const std::vector<Pose> before = PosesOf(scene.outlined);
            window_.Fill(kGround);
            for (const Pose& shape : before) {
                ASSERT_EQ(proxy_->DrawRectRotateFeedback(nullptr, shape.rect, kItemRectangle, rotation, kPrevious,
                                                         shape.angle, scene.aboutOwnCentre, pivot),
                          kCmdOk);
            }
            const QImage rotationFeedback = window_.Image().copy();
            // Two blank pictures would be equal as well, so the feedback must have left a fair
            // number of inverted pixels.
            EXPECT_GT(CountPixels(QRect(0, 0, kClientWidth, kClientHeight), kInverted), 200);

            window_.Fill(kGround);
            for (std::size_t i = 0; i < before.size(); ++i) {
                // Where outlines cross, a pixel is inverted twice and shows the ground again.
                // Drawing the same outlines gives the same crossings, so the pictures can be
                // compared exactly.
                ASSERT_EQ(proxy_->DrawRectFeedback(nullptr, after[0][i].rect, after[1][i].rect, kItemRectangle,
                                                   after[0][i].angle, after[1][i].angle),
                          kCmdOk);
            }
            EXPECT_EQ(rotationFeedback, window_.Image());
        }
    }
}

// The map mode is set here because the proxy must not set up a Dc it is given. The solid pen and
// CopyPen are unlike what dotted, inverting feedback needs, so the checks show that both were put
// back. The transform must be the identity afterwards although the ellipse was drawn at 30
// degrees.
TEST_F(FeedbackDrawingTest, AGivenDcIsUsedAsItIsAndKeepsItsTools)
{
    gfx::Dc* dc = window_.GetWindowDc();
    ASSERT_NE(dc, nullptr);
    dc->SetMapMode(gfx::MapMode::HiMetric);
    const gfx::DcPen pen{gfx::DcPen::Style::Solid, 40, MakeFlColorRef(10, 20, 30)};
    dc->SelectPen(pen);
    dc->SetRop2(gfx::RasterOp::CopyPen);
    const FlRect r{3000, 5000, 14000, 11000};
    EXPECT_EQ(proxy_->DrawRectFeedback(dc, r, kNoRect, kItemOval, 30, 0), kCmdOk);
    EXPECT_EQ(proxy_->DrawLineFeedback(dc, {1000, 1000}, {9000, 9000}, kNoPoint, kNoPoint, 0, 0), kCmdOk);
    EXPECT_EQ(dc->GetPen(), pen);
    EXPECT_EQ(dc->GetRop2(), gfx::RasterOp::CopyPen);
    EXPECT_EQ(dc->GetGraphicsMode(), gfx::GraphicsMode::Compatible);
    EXPECT_TRUE(dc->GetWorldTransform().isIdentity());
    // The one counted is the Dc taken at the top of this test.
    EXPECT_EQ(window_.dcsTaken, 1) << "no window Dc besides the given one";
    window_.ReleaseWindowDc(dc);
    EXPECT_GT(CountPixels(QRect(0, 0, kClientWidth, kClientHeight), kInverted), 100);
}

TEST_F(FeedbackDrawingTest, WithoutWindowOrMapsNothingIsDrawnAndTheAnswerIs0)
{
    const auto text = TextFrameAt({3000, 18000, 17000, 21000}, 2500, 0);
    const std::pair<const char*, Draw> routines[] = {
        {"rectangle", [](CFLViewProxy& v, gfx::Dc* dc) {
             return v.DrawRectFeedback(dc, {1000, 1000, 9000, 9000}, kNoRect, 1, 0, 0);
         }},
        {"line", [](CFLViewProxy& v, gfx::Dc* dc) {
             return v.DrawLineFeedback(dc, {1000, 1000}, {9000, 9000}, kNoPoint, kNoPoint, 0, 0);
         }},
        {"line rotation", [](CFLViewProxy& v, gfx::Dc* dc) {
             return v.DrawLineRotateFeedback(dc, {1000, 1000}, {9000, 9000}, 45, 0, 0, true, {});
         }},
        {"rectangle rotation", [](CFLViewProxy& v, gfx::Dc* dc) {
             return v.DrawRectRotateFeedback(dc, {1000, 1000, 9000, 9000}, 1, 45, 0, 0, true, {});
         }},
        {"curved text", [&](CFLViewProxy& v, gfx::Dc* dc) { return v.DrawCurvedTextFeedback(dc, text.get(), nullptr); }},
    };
    struct Missing {
        const char* name;
        std::function<void(ViewProxySetup*)> strip;
    };
    const Missing cases[] = {
        {"no window", [](ViewProxySetup* s) { s->viewWindow = nullptr; }},
        {"no page-to-view map", [](ViewProxySetup* s) { s->pageToView = nullptr; }},
        {"no view-to-page map", [](ViewProxySetup* s) { s->viewToPage = nullptr; }},
    };
    for (const Missing& c : cases) {
        // A fresh setup for each case, so that exactly one part is missing at a time.
        ViewProxySetup setup = ScreenSetup();
        c.strip(&setup);
        CFLViewProxy lacking(setup);
        for (const auto& [name, draw] : routines) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << name);
            // A Dc with its map mode set is handed in, so only the stripped part can be the reason
            // that nothing is drawn.
            gfx::Dc* dc = window_.GetWindowDc();
            dc->SetMapMode(gfx::MapMode::HiMetric);
            EXPECT_EQ(draw(lacking, dc), 0);
            window_.ReleaseWindowDc(dc);
            // The whole client area has to keep the ground colour, which also rules out pixels
            // that are neither ground nor inverted.
            EXPECT_EQ(CountPixels(QRect(0, 0, kClientWidth, kClientHeight), kGround), kClientWidth * kClientHeight);
        }
    }
}

}  // namespace
