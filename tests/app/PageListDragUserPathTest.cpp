// Dragging a page along the page list with the mouse as the window system
// delivers it: to the window, which hands it to whichever widget holds the
// mouse. What the drag takes it gives back, however it ends.

#include "AppFixture.h"

#include "app/pagelist/CFLDlgPageList.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "model/CFLAttrPage.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <vector>

namespace apptest {
namespace {

// Events go to the QWindow and not to the viewport, so Qt's own routing, mouse grab included,
// decides who receives them. A grab left behind would send the later menu bar click to the strip,
// and ClickOpensMenu would return false.
class PageListDragUserPathTest : public AppFixture {
protected:
    // A failed ASSERT here leaves only this helper, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The frame has to be shown and exposed before
    // Window() has a native window to send to.
    void StartWithPages(int pages)
    {
        ASSERT_TRUE(Start());
        AnswerNewJob(QStringLiteral("Album"), true, pages);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        ASSERT_NE(OpenJob(), nullptr);
        ASSERT_NE(List(), nullptr);
        ASSERT_EQ(List()->GetItemCount(), pages);
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
        ASSERT_TRUE(Strip()->isVisible());
    }
    CFLDlgPageList* List() const { return qobject_cast<CFLDlgPageList*>(Frame()->GetPageList()); }
    CFLThumbsListCtrl* Strip() const { return List()->GetList(); }
    QWindow* Window() const { return Strip()->window()->windowHandle(); }
    // The rectangle is in viewport coordinates and has to pass through InWindow before it is sent
    // to Window().
    QRect Picture(int index) const { return Strip()->visualRect(Strip()->Model().index(index, 0)); }
    // A point of the strip's viewport in its window.
    QPoint InWindow(QPoint viewportPoint) const
    {
        return Strip()->viewport()->mapTo(Strip()->window(), viewportPoint);
    }
    // The addresses stand for the pages' identity, so two calls can be compared to see how a drag
    // reordered them.
    std::vector<const CFLAttrPage*> PageOrder() const
    {
        std::vector<const CFLAttrPage*> order;
        for (int i = 0; i < OpenJob()->GetPageCount(); ++i)
            order.push_back(OpenJob()->GetPageAttr(i));
        return order;
    }
    // The button goes down on the picture and the mouse moves far enough
    // for a drag.
    void StartDragging(int picture)
    {
        const QPoint from = Picture(picture).center();
        QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(from));
        // Both offsets count from the press, so the pointer ends 20 pixels to its right, not 28.
        QTest::mouseMove(Window(), InWindow(from + QPoint(8, 0)));
        QTest::mouseMove(Window(), InWindow(from + QPoint(20, 0)));
        // Without this check, a drag that never began would let the "nothing moved" expectations
        // pass for the wrong reason.
        ASSERT_TRUE(Strip()->IsDragging());
        ASSERT_EQ(QWidget::mouseGrabber(), Strip()->viewport());
    }
    // A click on the menu bar's title opens its menu: the menu bar, not the
    // strip, gets the mouse.
    bool ClickOpensMenu(const QString& title) const
    {
        QMenuBar* bar = Frame()->menuBar();
        QAction* menu = nullptr;
        for (QAction* action : bar->actions()) {
            // The text is compared with its mnemonic mark, which is why callers pass "&Bewerken".
            // The first match wins.
            if (!menu && action->text() == title)
                menu = action;
        }
        if (!menu)
            return false;
        const QPoint at = bar->mapTo(bar->window(), bar->actionGeometry(menu).center());
        QWindow* window = bar->window()->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        QWidget* popup = QApplication::activePopupWidget();
        const bool opened = popup && popup == menu->menu();
        // Whichever popup opened is closed, or it would take the mouse input that follows.
        if (popup)
            popup->close();
        return opened;
    }
};

TEST_F(PageListDragUserPathTest, APageDroppedInAGapMovesThereAndTheMouseWorksAfterwards)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPages(4));
    const std::vector<const CFLAttrPage*> before = PageOrder();
    const QRect second = Picture(1);
    const QRect third = Picture(2);
    // Just right of the second picture, clear of the third.
    const QPoint gap(second.right() + 10, second.center().y());
    // Guards the layout the test relies on: with the second picture ending at x = 200 the gap is
    // at 210, and the third must start at 216 or later.
    ASSERT_GT(third.left(), gap.x() + 5);

    ASSERT_NO_FATAL_FAILURE(StartDragging(0));
    QTest::mouseMove(Window(), InWindow(gap));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(gap));

    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(Strip()->IsDragging());
    // Page 0 dropped between pages 1 and 2 turns 0, 1, 2, 3 into 1, 0, 2, 3. The moved page now
    // has index 1, and both the controller and the list must follow it there.
    const std::vector<const CFLAttrPage*> expected{before[1], before[0], before[2], before[3]};
    EXPECT_EQ(PageOrder(), expected);
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 1);
    EXPECT_EQ(List()->GetSelectedPage(), 1);
    EXPECT_TRUE(ClickOpensMenu(QStringLiteral("&Bewerken")));
}

TEST_F(PageListDragUserPathTest, ADropOnAPictureOrOutsideTheStripMovesNothingAndFreesTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPages(3));
    const std::vector<const CFLAttrPage*> before = PageOrder();
    const QPoint onPicture = Picture(2).center();
    // This point lies 40 pixels under the viewport, so the strip hears of the release there only
    // through its grab.
    const QPoint below(Picture(1).center().x(), Strip()->viewport()->height() + 40);
    // Both drops run on the same job: neither may change the order, so one snapshot serves both
    // rounds.
    for (const QPoint drop : {onPicture, below}) {
        ASSERT_NO_FATAL_FAILURE(StartDragging(0));
        QTest::mouseMove(Window(), InWindow(drop));
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(drop));
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(PageOrder(), before);
        EXPECT_EQ(List()->GetSelectedPage(), Controller()->GetCurrentPageIndex());
    }
    EXPECT_TRUE(ClickOpensMenu(QStringLiteral("&Bewerken")));
}

TEST_F(PageListDragUserPathTest, EscapeOrAMessageBoxMidDragGivesTheMouseBack)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPages(3));
    const std::vector<const CFLAttrPage*> before = PageOrder();

    ASSERT_NO_FATAL_FAILURE(StartDragging(0));
    // The key goes straight to the strip, so the outcome does not depend on which widget has the
    // focus.
    QTest::keyClick(Strip(), Qt::Key_Escape);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(Strip()->IsDragging());
    // Escape ended the drag with the button still down. This release completes the press, so that
    // the next drag starts from a clean state.
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(Picture(0).center()));

    ASSERT_NO_FATAL_FAILURE(StartDragging(0));
    {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Folimo"), QStringLiteral("?"),
                             QMessageBox::Yes | QMessageBox::No, Frame());
        question.setWindowModality(Qt::ApplicationModal);
        // Using show() instead of exec() keeps the test running while the modal box is open, so
        // the grab can be checked at that moment.
        question.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_FALSE(Strip()->IsDragging());
        question.close();
    }
    const QPoint gap(Picture(1).right() + 10, Picture(1).center().y());
    // The rest of the interrupted gesture arrives after the box has closed. The gap would be a
    // valid target, so an unchanged order proves that the drag was really given up.
    QTest::mouseMove(Window(), InWindow(gap));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(gap));
    EXPECT_EQ(PageOrder(), before);
    EXPECT_TRUE(ClickOpensMenu(QStringLiteral("&Bewerken")));
}

}  // namespace
}  // namespace apptest
