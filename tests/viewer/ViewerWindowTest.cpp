/*
 * Works the whole viewer window as a user would, with its menu, keys, clicks and commands, and
 * checks what it shows and what it leaves in the records. Each test hands RunViewer a scripted
 * host, records and a callback that acts on the open dialog; checks placed after that call read
 * the records as the viewer left them. Loads and posted events arrive in their own time, so the
 * steps that depend on them settle or flush first.
 */
#include "ViewerRun.h"

#include "viewer/FLViewerBinding.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// Opens the strip's context menu on the entry and, when a menu shows,
// chooses its one command. Answers the number of menus that showed.
int ChooseMarkOn(QDialog& viewer, int entry)
{
    QListView* strip = Strip(viewer);
    // The rectangle is in viewport coordinates, so the event below goes to the viewport, not to
    // the list view itself.
    const QPoint at = strip->visualRect(strip->model()->index(entry, 0)).center();
    int menus = 0;
    // Queued before the event is sent, because an open menu runs its own event loop and holds
    // sendEvent until it closes. The timer fires inside that loop and is what ends it.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ++menus;
            menu->setActiveAction(menu->actions().value(0));
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, strip->viewport()->mapToGlobal(at));
    QApplication::sendEvent(strip->viewport(), &event);
    // The menu ran modally inside the event; what its command posted runs now.
    FlushPostedEvents();
    return menus;
}

TEST_F(ViewerTest, AlbumPageMarksComeBackChangedOnlyWhereToggled)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(4);
    // Entries 1 and 2 are toggled once and entry 0 twice, which turns 1, 0, 1, 0 into 1, 1, 0, 0.
    // The original marks must stay as preset, or a change could no longer be told from them.
    const int preset[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
        records[i].bMarked = records[i].bMarkedOrig = preset[i];
    RunViewer(host, records, host.Param(FLVK_PAGES, 0x16, "Album"), [&](QDialog& viewer) {
        // An album page keeps the window disabled until its picture is in, so the menu can't be
        // used earlier.
        SettleLoads(records);
        EXPECT_TRUE(TopBar(viewer)->property("marked").toBool());
        EXPECT_EQ(ChooseMarkOn(viewer, 1), 1);
        EXPECT_EQ(ChooseMarkOn(viewer, 2), 1);
        // The bar keeps showing the mark of the current page, not of the one
        // toggled.
        EXPECT_TRUE(TopBar(viewer)->property("marked").toBool());
        // Entry 0 is the page on show, so this time the bar has to follow.
        EXPECT_EQ(ChooseMarkOn(viewer, 0), 1);
        EXPECT_FALSE(TopBar(viewer)->property("marked").toBool());
        EXPECT_EQ(ChooseMarkOn(viewer, 0), 1);
    });
    const int marked[] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].bMarked, marked[i]) << i;
        EXPECT_EQ(records[i].bMarkedOrig, preset[i]) << i;
    }
}

TEST_F(ViewerTest, OnlyAlbumPagesHaveTheMarkingMenu)
{
    for (int kind : {FLVK_PHOTOS, FLVK_JOBS, FLVK_TEMPLATES}) {
        ScriptedHost host;
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(2);
        // One record is marked and one is not, so a mark wrongly set and a mark wrongly cleared
        // would both be noticed.
        records[1].bMarked = 1;
        RunViewer(host, records, host.Param(kind, 0x07),
                  [](QDialog& viewer) { EXPECT_EQ(ChooseMarkOn(viewer, 1), 0); });
        EXPECT_EQ(records[0].bMarked, 0) << "kind " << kind;
        EXPECT_EQ(records[1].bMarked, 1) << "kind " << kind;
    }
}

TEST_F(ViewerTest, ASeventhPhotoKeepsTheFiveNearestAndShowsLastAtFullSize)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(10);
    RunViewer(host, records, host.Param(FLVK_PHOTOS, 0x07), [](QDialog& viewer) {
        // Zooming in first gives the change to several photos something to reset: with more than
        // one shown, the zoom is back at 100 and its text is hidden.
        Command(viewer, "OnZoomIn");
        Command(viewer, "OnZoomIn");
        EXPECT_EQ(Pane(viewer)->property("zoom").toInt(), 150);
        EXPECT_EQ(TopBar(viewer)->property("zoomText").toString(), QStringLiteral("150%"));
        EXPECT_TRUE(TopBar(viewer)->property("zoomTextVisible").toBool());

        for (int entry = 1; entry <= 5; ++entry)
            ClickEntry(viewer, entry, Qt::ControlModifier);
        EXPECT_EQ(ShownEntries(viewer), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(Pane(viewer)->property("zoom").toInt(), 100);
        EXPECT_FALSE(TopBar(viewer)->property("zoomTextVisible").toBool());

        // Six photos are the most shown at once. Entry 9 joins 0 to 5, and 0 gives way as the one
        // farthest from it; the strip's selection must drop it too.
        ClickEntry(viewer, 9, Qt::ControlModifier);
        EXPECT_EQ(ShownEntries(viewer), (std::vector<int>{1, 2, 3, 4, 5, 9}));
        std::vector<int> selected;
        for (const QModelIndex& row : Strip(viewer)->selectionModel()->selectedRows())
            selected.push_back(row.row());
        // Qt promises no order for the selected rows.
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, (std::vector<int>{1, 2, 3, 4, 5, 9}));
    });
}

TEST_F(ViewerTest, EscapeAndEnterDoNothingWhileBrowsingAndTheCloseBoxCloses)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
    RunViewer(host, records, host.Param(FLVK_JOBS, 0x0E, "Reis"), [](QDialog& viewer) {
        QListView* strip = Strip(viewer);
        // A plain QDialog rejects on Escape and presses its default button on Enter. The keys go
        // to the strip as well as to the dialog, since either may be the one to receive them.
        for (QWidget* target : {static_cast<QWidget*>(strip), static_cast<QWidget*>(&viewer)}) {
            for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
                QTest::keyClick(target, key);
        }
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_EQ(ShownEntries(viewer), std::vector<int>{0});

        QTest::keyClick(&viewer, Qt::Key_Right);
        EXPECT_EQ(ShownEntries(viewer), std::vector<int>{1});
        EXPECT_EQ(TopBar(viewer)->property("counterText").toString(), QStringLiteral("2/3"));
        QTest::keyClick(&viewer, Qt::Key_Left);
        // The second step left finds no entry before the first and must stay there, not wrap round
        // to the last.
        QTest::keyClick(&viewer, Qt::Key_Left);
        EXPECT_EQ(ShownEntries(viewer), std::vector<int>{0});

        // Asks for less than the least size, so the window has to hold out against it.
        viewer.resize(500, 400);
        FlushPostedEvents();
        // The least size is the whole frame's, as a window manager counts it.
        EXPECT_GE(viewer.frameGeometry().width(), 800);
        EXPECT_GE(viewer.frameGeometry().height(), 600);

        viewer.close();
        EXPECT_FALSE(viewer.isVisible());
    });
}

}  // namespace
