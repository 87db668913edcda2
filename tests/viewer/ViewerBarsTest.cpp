/*
 * Checks the viewer's buttons, mark box, counter and zoom text. The first test calls the enable
 * rules and the dialog unit conversion directly, without a window. The others open a viewer
 * through RunViewer over a ScriptedHost and a set of records, and do their checks in the lambda
 * that receives the dialog. Widgets are found by object name, which for buttons contains the
 * command number, so the literal numbers in these tests are tied to those names.
 */
#include "ScriptedHost.h"
#include "ViewerRun.h"
#include "viewer/FLViewerBinding.h"
#include "viewer/ToolButtonRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using flviewer::ToolButtonEnabled;
using flviewer::ToolButtonState;

namespace {

// Gives null when no child has that name; only the first window test asserts the result before
// using it.
QAbstractButton* Button(QDialog& viewer, int command)
{
    return viewer.findChild<QAbstractButton*>(QStringLiteral("button%1").arg(command));
}

QCheckBox* MarkedBox(QDialog& viewer)
{
    return viewer.findChild<QCheckBox*>(QStringLiteral("check4002"));
}

// A mouse move over the widget's centre, as the window system delivers it.
void MoveOver(QWidget& widget)
{
    const QPoint local = widget.rect().center();
    QMouseEvent move(QEvent::MouseMove, local, widget.mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers at once, so the hover state can be checked on the next line.
    QApplication::sendEvent(&widget, &move);
}

TEST(ViewerBarRules, ButtonsFollowTheirEnableRules)
{
    using namespace flviewer;
    // In the rows' states the first number is the picture counted from 0, the second the number of
    // pictures, the third the zoom step and the last the photos shown. At 400 % the step equals
    // the fourth number, 10; at 50 % it is 0.
    const struct {
        const char* name;
        ToolButtonState state;
        std::vector<int> disabled;
    } rows[] = {
        {"first picture", {0, 5, 2, 10, 1}, {kCmdFirst, kCmdPrevious}},
        {"last picture", {4, 5, 2, 10, 1}, {kCmdNext, kCmdLast}},
        {"middle", {2, 5, 2, 10, 1}, {}},
        {"two photos shown", {2, 5, 2, 10, 2}, {kCmdZoomIn, kCmdZoomOut}},
        {"400 %", {2, 5, 10, 10, 1}, {kCmdZoomIn}},
        {"50 %", {2, 5, 0, 10, 1}, {kCmdZoomOut}},
        {"one picture", {0, 1, 2, 10, 1}, {kCmdFirst, kCmdPrevious, kCmdNext, kCmdLast}},
    };
    for (const auto& row : rows) {
        // Slide show and close are in no row's disabled list, so they must be enabled in all of
        // them.
        for (int command : {kCmdFirst, kCmdPrevious, kCmdNext, kCmdLast, kCmdZoomIn, kCmdZoomOut, kCmdSlideShow,
                            kCmdClose}) {
            const bool disabled = std::find(row.disabled.begin(), row.disabled.end(), command) != row.disabled.end();
            EXPECT_EQ(ToolButtonEnabled(command, row.state), !disabled) << row.name << ", " << command;
        }
    }
    // MS Shell Dlg 8 at 96 dpi: 1.5 across, 1.625 down, rounded.
    EXPECT_EQ(DluX(18), 27);
    // 31 * 1.5 = 46.5 goes up to 47. Downwards, 17 * 1.625 = 27.625 gives 28, 23 gives 37.375 and
    // so 37, and 25 gives 40.625 and so 41.
    EXPECT_EQ(DluX(31), 47);
    EXPECT_EQ(DluY(17), 28);
    EXPECT_EQ(DluY(23), 37);
    EXPECT_EQ(DluY(25), 41);
}

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class ViewerBarsTest : public ViewerTest {};

TEST_F(ViewerBarsTest, OnlyAlbumPagesHaveTheSlideShowTheMarkAndTheSeparatorBeforeClose)
{
    for (int kind : {FLVK_PHOTOS, FLVK_JOBS, FLVK_TEMPLATES, FLVK_PAGES}) {
        ScriptedHost host;
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(2);
        RunViewer(host, records, host.Param(kind, 0x07), [&](QDialog& viewer) {
            const bool pages = kind == FLVK_PAGES;
            // The buttons and the box must exist for every kind, hidden or not. A failed assert
            // leaves only the lambda, not the test.
            ASSERT_TRUE(Button(viewer, 32776) && Button(viewer, 57665) && MarkedBox(viewer));
            EXPECT_EQ(Button(viewer, 32776)->isVisible(), pages) << kind;
            EXPECT_EQ(MarkedBox(viewer)->isVisible(), pages) << kind;
            // Without the slide show button and the separator, close moves 60 pixels to the left.
            EXPECT_EQ(Button(viewer, 57665)->x(), pages ? 330 : 270) << kind;
            EXPECT_EQ(Button(viewer, 57665)->isVisible(), true);
            EXPECT_EQ(Button(viewer, 57665)->toolTip(), QStringLiteral("Sluiten"));
            // The separator before close: a line at 209 dialog units.
            int separators = 0;
            // QLabel derives from QFrame, so labels have to be left out to count only the lines.
            for (const QWidget* child : Button(viewer, 57665)->parentWidget()->findChildren<QWidget*>()) {
                if (child->inherits("QFrame") && !child->inherits("QLabel") && child->isVisible())
                    ++separators;
            }
            EXPECT_EQ(separators, pages ? 3 : 2) << kind;
        });
    }
}

TEST_F(ViewerBarsTest, ButtonsAreEnabledByTheCurrentPictureAndZoom)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
    RunViewer(host, records, host.Param(FLVK_JOBS, 0x07), [&](QDialog& viewer) {
        // On the first of three pictures, the two commands that go back are disabled and the one
        // that goes on is enabled.
        EXPECT_FALSE(Button(viewer, 32771)->isEnabled());
        EXPECT_FALSE(Button(viewer, 32863)->isEnabled());
        EXPECT_TRUE(Button(viewer, 32864)->isEnabled());
        // The buttons call the window's commands.
        Button(viewer, 32772)->click();
        EXPECT_EQ(TopBar(viewer)->property("counterText").toString(), QStringLiteral("3/3"));
        EXPECT_TRUE(Button(viewer, 32771)->isEnabled());
        EXPECT_FALSE(Button(viewer, 32864)->isEnabled());
        EXPECT_FALSE(Button(viewer, 32772)->isEnabled());
        // A click on a disabled button does nothing, so a step too many could not go past 400%.
        for (int step = 0; step < 8; ++step)
            Button(viewer, 32773)->click();
        EXPECT_EQ(TopBar(viewer)->property("zoomText").toString(), QStringLiteral("400%"));
        EXPECT_FALSE(Button(viewer, 32773)->isEnabled());
        EXPECT_TRUE(Button(viewer, 32775)->isEnabled());
    });
}

TEST_F(ViewerBarsTest, TheZoomStandsBesideTheCounterOrAtTheRightWhenTheCounterIsHidden)
{
    for (int kind : {FLVK_PHOTOS, FLVK_JOBS}) {
        ScriptedHost host;
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(2);
        RunViewer(host, records, host.Param(kind, 0x07), [&](QDialog& viewer) {
            QWidget* bar = TopBar(viewer);
            const QLabel* zoom = bar->findChild<QLabel*>(QStringLiteral("zoom"));
            const QLabel* counter = bar->findChild<QLabel*>(QStringLiteral("counter"));
            ASSERT_TRUE(zoom && counter);
            // With the counter hidden the zoom takes the 16 pixel margin at the right; beside a
            // visible counter it stands 80 pixels further in.
            const int right = kind == FLVK_PHOTOS ? 16 : 96;
            EXPECT_EQ(bar->width() - (zoom->x() + zoom->width()), right) << kind;
            EXPECT_EQ(zoom->y(), 12);
            EXPECT_EQ(counter->isVisible(), kind != FLVK_PHOTOS);
            // Holds for the hidden counter too: it keeps its place while the zoom is drawn there.
            EXPECT_EQ(bar->width() - (counter->x() + counter->width()), 16);
            // Sizing the window keeps the distances.
            viewer.resize(viewer.width() + 50, viewer.height());
            // The window is 50 pixels wider, so an unchanged distance means the label moved along
            // with the right edge.
            EXPECT_EQ(bar->width() - (zoom->x() + zoom->width()), right) << kind;
        });
    }
}

TEST_F(ViewerBarsTest, TheRaisedEdgeMovesStraightToTheNextButtonAndNeverToADisabledOne)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
    RunViewer(host, records, host.Param(FLVK_JOBS, 0x07), [&](QDialog& viewer) {
        // Away from the first picture, so that the two buttons hovered next are enabled.
        Command(viewer, "OnNext");
        auto hover = [&](int command) { return Button(viewer, command)->property("hover").toBool(); };
        MoveOver(*Button(viewer, 32771));
        EXPECT_TRUE(hover(32771));
        const QImage raised = Button(viewer, 32771)->grab().toImage();
        // The corner pixel lies on the raised edge. Its alpha is forced to opaque because
        // QColor::rgb() returns an opaque value.
        EXPECT_EQ(raised.pixel(0, 0) | 0xFF000000u, Button(viewer, 32771)->palette().color(QPalette::Light).rgb());
        MoveOver(*Button(viewer, 32863));
        // No leave event was sent to the first button: the move over the second alone has to clear
        // it.
        EXPECT_FALSE(hover(32771));
        EXPECT_TRUE(hover(32863));
        // Back on the first picture the first two are disabled.
        Command(viewer, "OnFirst");
        MoveOver(*Button(viewer, 32771));
        EXPECT_FALSE(hover(32771));
        EXPECT_FALSE(hover(32863));
        MoveOver(*Button(viewer, 32864));
        EXPECT_TRUE(hover(32864));
        // Leaving the strip clears it.
        QEvent leave(QEvent::Leave);
        // The event goes to the strip that holds the buttons, not to the hovered button itself.
        QApplication::sendEvent(Button(viewer, 32864)->parentWidget(), &leave);
        EXPECT_FALSE(hover(32864));
    });
}

TEST_F(ViewerBarsTest, TheCheckBoxMarksTheCurrentPageForTheHost)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
    // Set before the run, so the second page must come up with the box already checked.
    records[1].bMarked = 1;
    RunViewer(host, records, host.Param(FLVK_PAGES, 0x16), [&](QDialog& viewer) {
        QCheckBox* box = MarkedBox(viewer);
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isChecked());
        SettleLoads(records);
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(TopBar(viewer)->property("marked").toBool());
        SettleLoads(records);
        Command(viewer, "OnNext");
        SettleLoads(records);
        EXPECT_TRUE(box->isChecked()) << "page 2 came marked";
        QTest::mouseClick(box, Qt::LeftButton);
        SettleLoads(records);
    });
    // The records are read after the viewer is done: page 1 was marked by the first click, page 2
    // unmarked by the second, and page 3 never touched.
    EXPECT_EQ(records[0].bMarked, 1);
    EXPECT_EQ(records[1].bMarked, 0);
    EXPECT_EQ(records[2].bMarked, 0);
    EXPECT_TRUE(host.Faults().empty());
}

}  // namespace
