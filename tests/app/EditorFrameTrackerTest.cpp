/*
 * Presses, drags and releases the mouse on the frame of the text editor by calling the tracker
 * directly with pixel positions, and checks the rectangle that comes back. Each test starts with a
 * new tracker set to the same frame. A drag is Begin at the press, Track on the way and End at the
 * release, which returns the result and leaves the new rectangle in the tracker. Hit testing and
 * drawing are checked against the same geometry.
 */
#include "app/view/EditorFrameTracker.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <gtest/gtest.h>

namespace {

// A frame of 100 x 60 pixels at (50, 40).
class EditorFrameTrackerTest : public ::testing::Test {
protected:
    // Left, top, right and bottom, with the last two exclusive: the drawing test takes columns 50
    // to 149 and rows 40 to 99 as the inside.
    static constexpr FlRect kFrame{50, 40, 150, 100};

    void SetUp() override { tracker_.SetRect(kFrame); }

    EditorFrameTracker::Result Drag(QPoint from, QPoint to)
    {
        EXPECT_TRUE(tracker_.Begin(from));
        // One stop halfway, as a moving mouse would give. The expected rectangles follow from the
        // end point alone.
        tracker_.Track((from + to) / 2);
        return tracker_.End(to);
    }

    EditorFrameTracker tracker_;
};

// The handles are hit 2 or 3 pixels outside the edge, for example x 47 beside the left edge at 50.
// At x 44, 6 pixels out, nothing is hit any more.
TEST_F(EditorFrameTrackerTest, HandlesLieOutsideTheFrameAndTheBorderMovesIt)
{
    const struct {
        QPoint point;
        int hit;
    } rows[] = {
        {{47, 37}, EditorFrameTracker::kHitTopLeft},    {{152, 37}, EditorFrameTracker::kHitTopRight},
        {{152, 102}, EditorFrameTracker::kHitBottomRight}, {{47, 102}, EditorFrameTracker::kHitBottomLeft},
        {{100, 37}, EditorFrameTracker::kHitTop},       {{152, 70}, EditorFrameTracker::kHitRight},
        {{100, 102}, EditorFrameTracker::kHitBottom},   {{47, 70}, EditorFrameTracker::kHitLeft},
        // The hatched border between the handles, and the editor inside.
        {{70, 37}, EditorFrameTracker::kHitMiddle},     {{100, 70}, EditorFrameTracker::kHitMiddle},
        {{44, 70}, EditorFrameTracker::kHitNothing},    {{100, 106}, EditorFrameTracker::kHitNothing},
        {{0, 0}, EditorFrameTracker::kHitNothing},
    };
    for (const auto& row : rows)
        EXPECT_EQ(tracker_.HitTest(row.point), row.hit) << row.point.x() << ", " << row.point.y();
}

TEST_F(EditorFrameTrackerTest, APressOffTheFrameTracksNothing)
{
    EXPECT_FALSE(tracker_.Begin({10, 10}));
    // End must also cope with a press that started no tracking, and report no change.
    EXPECT_FALSE(tracker_.End({30, 30}).changed);
    EXPECT_EQ(tracker_.Rect(), kFrame);
}

TEST_F(EditorFrameTrackerTest, TheBorderMovesTheFrameWithoutResizingIt)
{
    const EditorFrameTracker::Result result = Drag({70, 37}, {90, 57});
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.resized);
    // The pointer goes 20 right and 20 down, so all four edges move by 20 and the size stays 100 x
    // 60.
    EXPECT_EQ(result.rect, (FlRect{70, 60, 170, 120}));
}

TEST_F(EditorFrameTrackerTest, AClickThatMovesNothingReportsNoChange)
{
    const EditorFrameTracker::Result result = Drag({47, 70}, {47, 70});
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(tracker_.Rect(), kFrame);
    EXPECT_FALSE(tracker_.IsTracking());
}

TEST_F(EditorFrameTrackerTest, AResizeBelowTheMinimumKeepsTheEdgeThatWasNotDragged)
{
    // The left edge dragged from 47 to 137 would land on 50 + 90 = 140 and leave a width of 10.
    // The minimum of 40 puts it at 150 - 40 = 110, and the right edge stays at 150. A negative
    // minimum sets no limit: the bottom edge goes to 100 - 57 = 43.
    const struct {
        const char* name;
        FlSize minimum;
        QPoint from;
        QPoint to;
        FlRect rect;
    } rows[] = {
        {"left edge dragged right past the minimum", {40, -56}, {47, 70}, {137, 70}, {110, 40, 150, 100}},
        {"left edge dragged past the right edge", {40, -56}, {47, 70}, {200, 70}, {110, 40, 150, 100}},
        {"right edge dragged left past the minimum", {40, -56}, {152, 70}, {60, 70}, {50, 40, 90, 100}},
        {"a negative minimum height holds nothing", {40, -56}, {100, 102}, {100, 45}, {50, 40, 150, 43}},
        {"the fallback holds the height from the top", {10, 10}, {100, 37}, {100, 98}, {50, 90, 150, 100}},
        {"the fallback holds the height from the bottom", {10, 10}, {100, 102}, {100, 45}, {50, 40, 150, 50}},
        {"a corner holds both edges it moved", {10, 10}, {47, 37}, {149, 99}, {140, 90, 150, 100}},
        {"a resize above the minimum is kept", {40, -56}, {152, 102}, {182, 132}, {50, 40, 180, 130}},
    };
    for (const auto& row : rows) {
        // The row before has left its resized frame in the tracker.
        tracker_.SetRect(kFrame);
        tracker_.SetMinSize(row.minimum);
        const EditorFrameTracker::Result result = Drag(row.from, row.to);
        EXPECT_TRUE(result.changed) << row.name;
        EXPECT_TRUE(result.resized) << row.name;
        EXPECT_EQ(result.rect, row.rect) << row.name;
        EXPECT_EQ(tracker_.Rect(), row.rect) << row.name;
    }
}

TEST_F(EditorFrameTrackerTest, TheBorderIsHatchedWithSolidHandlesAndTheEditorLeftAlone)
{
    QImage image(200, 140, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    tracker_.Draw(painter);
    painter.end();
    int black = 0;
    // Row 36 lies in the border above the frame. Of its 110 pixels more than 10 and fewer than 100
    // must be black, which tells a hatch from both an empty and a solid line.
    for (int x = 45; x < 155; ++x)
        black += image.pixel(x, 36) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_GT(black, 10) << "the hatch along the top";
    EXPECT_LT(black, 100) << "not a solid line";
    EXPECT_EQ(image.pixel(47, 37), qRgb(0, 0, 0)) << "a handle";
    EXPECT_EQ(image.pixel(153, 103), qRgb(0, 0, 0)) << "a handle";
    for (int y = 40; y < 100; ++y)
        for (int x = 50; x < 150; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
    EXPECT_EQ(image.pixel(44, 70), qRgb(255, 255, 255)) << "outside the frame";
}

}  // namespace
