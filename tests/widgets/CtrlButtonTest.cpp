/*
 * Checks the edges and pictures a control button paints, and the tracker that decides which of
 * several buttons is hovered. The button cases drive one widget directly and read pixels from an
 * image. The hover cases put three buttons in one owner and reach the tracker either through mouse
 * events, which need the owner shown, or through Track(), which does not and takes points in the
 * owner's coordinates. Both routes end in the buttons' hover flags, which the cases read back by
 * Hover() or by the edge that is painted.
 */
#include "widgets/FLButtonHoverTracker.h"
#include "widgets/FLCtrlButton.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

namespace {

constexpr int kSize = 24;

QRgb Light(const QWidget& widget) { return widget.palette().color(QPalette::Active, QPalette::Light).rgb(); }
QRgb Dark(const QWidget& widget) { return widget.palette().color(QPalette::Active, QPalette::Dark).rgb(); }
QRgb Face(const QWidget& widget) { return widget.palette().color(QPalette::Active, QPalette::Button).rgb(); }

enum class Edge { None, Raised, Sunken };

// Which edge the button shows: raised is light top-left and dark one pixel
// inside the bottom-right, sunken the other way round.
Edge EdgeOf(FLCtrlButton& button)
{
    const QImage shot = button.grab().toImage();
    // The samples are taken at half height, (0, 12) and (22, 12), clear of the corners where two
    // sides meet. Telling the edges apart relies on a palette whose Light, Dark and Button colours
    // differ.
    const QRgb topLeft = shot.pixel(0, kSize / 2);
    const QRgb inner = shot.pixel(kSize - 2, kSize / 2);
    if (topLeft == Light(button) && inner == Dark(button))
        return Edge::Raised;
    if (topLeft == Dark(button) && inner == Light(button))
        return Edge::Sunken;
    // Neither edge matched, so both pixels must be plain face; anything else, such as half an
    // edge, fails the calling test here and still returns None.
    EXPECT_EQ(topLeft, Face(button));
    EXPECT_EQ(inner, Face(button));
    return Edge::None;
}

TEST(CtrlButtonTest, TheEdgesAreDrawnPixelForPixel)
{
    QWidget host;
    FLCtrlButton button(&host);
    button.resize(kSize, kSize);
    QImage shot(kSize, kSize, QImage::Format_RGB32);
    shot.fill(Qt::blue);
    const QRgb blue = qRgb(0, 0, 255);
    {
        // The block destroys the painter, which ends the painting before the pixels are read.
        QPainter painter(&shot);
        button.DrawRaisedEdge(painter, 0, 0, kSize, kSize);
    }
    // Light: the left column and the top row; dark: the row and column one
    // inside the bottom-right; the outermost row and column stay.
    EXPECT_EQ(shot.pixel(0, kSize - 1), Light(button));
    EXPECT_EQ(shot.pixel(kSize - 1, 0), Light(button));
    EXPECT_EQ(shot.pixel(kSize - 2, 0), Light(button));
    EXPECT_EQ(shot.pixel(kSize - 3, kSize - 2), Dark(button));
    EXPECT_EQ(shot.pixel(kSize - 2, kSize - 2), Dark(button));
    EXPECT_EQ(shot.pixel(kSize - 2, 1), Dark(button));
    EXPECT_EQ(shot.pixel(kSize - 1, kSize - 1), blue);
    EXPECT_EQ(shot.pixel(kSize / 2, kSize - 1), blue);
    EXPECT_EQ(shot.pixel(kSize / 2, kSize / 2), blue);

    shot.fill(Qt::blue);
    {
        QPainter painter(&shot);
        button.DrawSunkenEdge(painter, 0, 0, kSize, kSize);
    }
    // Unlike the raised edge, whose left column reaches row 23, the sunken one leaves (0, 23)
    // untouched.
    EXPECT_EQ(shot.pixel(0, 1), Dark(button));
    EXPECT_EQ(shot.pixel(kSize - 1, 0), Dark(button));
    EXPECT_EQ(shot.pixel(kSize - 3, kSize - 2), Light(button));
    EXPECT_EQ(shot.pixel(kSize - 2, 1), Light(button));
    EXPECT_EQ(shot.pixel(0, kSize - 1), blue);

    // With the no-edge flag neither is drawn.
    shot.fill(Qt::blue);
    button.SetNoEdge(1);
    {
        QPainter painter(&shot);
        button.DrawRaisedEdge(painter, 0, 0, kSize, kSize);
        button.DrawSunkenEdge(painter, 0, 0, kSize, kSize);
    }
    EXPECT_EQ(shot, [&] {
        QImage blank(kSize, kSize, QImage::Format_RGB32);
        blank.fill(Qt::blue);
        return blank;
    }());
}

TEST(CtrlButtonTest, AButtonShowsItsPictureByItsEnabledState)
{
    QWidget host;
    FLCtrlButton button(&host);
    button.resize(kSize, kSize);
    QPixmap enabled(8, 8);
    enabled.fill(Qt::green);
    QPixmap disabled(8, 8);
    disabled.fill(Qt::gray);
    button.SetPictures(enabled, disabled);
    // An 8 x 8 picture at (4, 5) covers columns 4 to 11 and rows 5 to 12, so (3, 5) is just
    // outside it and (11, 12) is its last pixel.
    button.SetPictureOffset(QPoint(4, 5));
    EXPECT_EQ(button.grab().toImage().pixel(4, 5), QColor(Qt::green).rgb());
    EXPECT_EQ(button.grab().toImage().pixel(3, 5), Face(button));
    button.setEnabled(false);
    EXPECT_EQ(button.grab().toImage().pixel(11, 12), QColor(Qt::gray).rgb());
}

TEST(CtrlButtonTest, PressingShowsTheSunkenEdgeUntilRelease)
{
    QWidget host;
    FLCtrlButton button(&host);
    button.resize(kSize, kSize);
    // The raised edge belongs to hovering, so the flag is set by hand; the press does not clear
    // it, and the edge is raised again after the release.
    button.SetHover(1);
    EXPECT_EQ(EdgeOf(button), Edge::Raised);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button.Pressed(), 1);
    EXPECT_EQ(EdgeOf(button), Edge::Sunken);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button.Pressed(), 0);
    EXPECT_EQ(EdgeOf(button), Edge::Raised);
}

// An owner with three buttons in a row, 10 pixels apart, in table order.
class HoverTest : public ::testing::Test {
protected:
    HoverTest()
    {
        owner_.resize(120, 40);
        for (int i = 0; i < 3; ++i) {
            buttons_[i] = new FLCtrlButton(&owner_);
            // The buttons take columns 10 to 33, 44 to 67 and 78 to 101 of the owner, rows 8 to
            // 31.
            buttons_[i]->setGeometry(10 + i * (kSize + 10), 8, kSize, kSize);
        }
        tracker_ = new FLButtonHoverTracker(&owner_, {buttons_[0], buttons_[1], buttons_[2]});
    }

    // Shows the owner with the pointer on its corner, away from the buttons:
    // a move to where the pointer already is (an earlier case may have left
    // it on the same spot) sends no event.
    void Show()
    {
        owner_.show();
        MoveTo(&owner_, QPoint(0, 0));
    }
    QPoint CentreOf(int i) const { return buttons_[i]->geometry().center(); }
    void MoveTo(QWidget* target, const QPoint& ownerPoint)
    {
        // ownerPoint is in the owner's coordinates while mouseMove wants the target's own, hence
        // the mapping; for the owner itself it changes nothing.
        QTest::mouseMove(target, target->mapFrom(&owner_, ownerPoint));
    }
    std::array<Edge, 3> Edges()
    {
        return {EdgeOf(*buttons_[0]), EdgeOf(*buttons_[1]), EdgeOf(*buttons_[2])};
    }

    QWidget owner_;
    std::array<FLCtrlButton*, 3> buttons_{};
    FLButtonHoverTracker* tracker_ = nullptr;
};

TEST_F(HoverTest, MovingStraightOntoTheNextButtonMovesTheEdgeInOneStep)
{
    Show();
    MoveTo(buttons_[0], CentreOf(0));
    EXPECT_EQ(Edges(), (std::array{Edge::Raised, Edge::None, Edge::None}));
    MoveTo(buttons_[1], CentreOf(1));
    EXPECT_EQ(buttons_[0]->Hover(), 0);
    EXPECT_EQ(buttons_[1]->Hover(), 1);
    EXPECT_EQ(Edges(), (std::array{Edge::None, Edge::Raised, Edge::None}));
    // The gap between buttons clears it.
    MoveTo(&owner_, QPoint(CentreOf(1).x() + kSize / 2 + 5, CentreOf(1).y()));
    // The pointer is at column 72 (55 + 12 + 5), between the second button's last column, 67, and
    // the third's first, 78.
    EXPECT_EQ(Edges(), (std::array{Edge::None, Edge::None, Edge::None}));
}

TEST_F(HoverTest, TheOuterThreePixelsOfAButtonDoNotCount)
{
    const QRect first = buttons_[0]->geometry();
    // The button spans columns 10 to 33. On the left 12 is still a miss and 13 a hit; on the right
    // 31 is a miss again, which also takes back the hover given at 13.
    tracker_->Track(QPoint(first.left() + 2, first.center().y()));
    EXPECT_EQ(buttons_[0]->Hover(), 0);
    tracker_->Track(QPoint(first.left() + 3, first.center().y()));
    EXPECT_EQ(buttons_[0]->Hover(), 1);
    tracker_->Track(QPoint(first.right() - 2, first.center().y()));
    EXPECT_EQ(buttons_[0]->Hover(), 0);
}

TEST_F(HoverTest, LatchedAndDisabledButtonsTakeNoHoverButClearThePrevious)
{
    buttons_[1]->SetLatched(1);
    buttons_[2]->setEnabled(false);
    // The first button gets the hover beforehand, so the next point shows two things: the latched
    // button refuses it, and the old holder still loses it.
    tracker_->Track(CentreOf(0));
    ASSERT_EQ(buttons_[0]->Hover(), 1);
    tracker_->Track(CentreOf(1));
    EXPECT_EQ(buttons_[0]->Hover(), 0);
    EXPECT_EQ(buttons_[1]->Hover(), 0);
    // A latched button shows its sunken state, never the raised edge.
    EXPECT_EQ(EdgeOf(*buttons_[1]), Edge::Sunken);
    tracker_->Track(CentreOf(2));
    EXPECT_EQ(buttons_[2]->Hover(), 0);
    EXPECT_EQ(EdgeOf(*buttons_[2]), Edge::None);
}

TEST_F(HoverTest, LeavingTheOwnerClearsTheHover)
{
    Show();
    MoveTo(buttons_[2], CentreOf(2));
    ASSERT_EQ(buttons_[2]->Hover(), 1);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&owner_, &leave);
    EXPECT_EQ(buttons_[2]->Hover(), 0);
}

}  // namespace
