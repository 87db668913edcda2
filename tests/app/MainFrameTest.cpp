/*
 * These tests drive a main frame through its menu items, its command table, window closing and the
 * clipboard, then read back widgets, signals and registry values. A fresh job session and a frame
 * built on it serve each test. Menu items take their state when a menu announces that it is about
 * to show, so a test opens the menus before it reads whether an item is enabled or checked. Views
 * are created by the tests that need one, because closing, printing and page pictures go through a
 * view while other behaviour is checked without it. Window placement goes through the registry
 * under one key, which closing writes and a later show reads.
 */
#include "app/frame/CMainFrame.h"

#include "app/shell/AppMessageHub.h"
#include "app/view/CFolimoView.h"
#include "app/frame/MainFrameJobOwner.h"
#include "app/output/OutputCommands.h"
#include "app/menus/MainMenuTable.h"
#include "app/session/JobSession.h"
#include "common/RegistryAccess.h"
#include "common/WindowPlacement.h"
#include "widgets/CFLDlgSaveProgress.h"
#include "model/CFLClipboard.h"
#include "model/CFLJobController.h"
#include "output/dialogs/CFLDlgPrintCatalog.h"
#include "platform/ProgressSink.h"
#include "view/rendering/PageImageSaver.h"

#include "app/MenuItems.h"
#include "common/TestSettings.h"
#include "model/TestTracker.h"
#include "support/ClearedClipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using platform::RegHive;

// The helpers below read the values WndState and Position under this key, and the placement test
// writes to it.
const std::string kMainWnd = "SOFTWARE\\Orbeck\\Orbeck Folimo\\MainWnd";

// The frame is built from a reference to the session, so the session has to exist first and
// outlive the frame.
class MainFrameTest : public TestSettings {
protected:
    void SetUp() override
    {
        TestSettings::SetUp();
        session_ = JobSession::Create();
        ASSERT_NE(session_, nullptr);
        frame_ = std::make_unique<CMainFrame>(*session_);
    }
    void TearDown() override
    {
        // The frame goes before the session it refers to, and both go before the base class ends
        // its settings.
        frame_.reset();
        session_.reset();
        TestSettings::TearDown();
    }

    QAction* Item(int id) const { return FindMenuItem(*frame_, id); }
    // Emitting the signal directly refreshes the items without popping up a menu, which would
    // otherwise wait for input.
    void OpenMenus() const
    {
        for (QMenu* menu : frame_->findChildren<QMenu*>())
            emit menu->aboutToShow();
    }
    static std::uint32_t StoredState()
    {
        std::uint32_t state = 0;
        EXPECT_TRUE(ReadRegDword(RegHive::User, kMainWnd, "WndState", &state));
        return state;
    }
    // The text holds the edges left, top, right, bottom and not a size: a window at 40,30 of 900
    // by 650 is stored as "40,30,940,680".
    static std::string StoredPosition()
    {
        std::string position;
        EXPECT_TRUE(ReadRegString(RegHive::User, kMainWnd, "Position", &position));
        return position;
    }
    // Geometry is set before showing, so the window first appears at the wanted place. The
    // rectangles used here are larger than the frame's minimum of 880 by 600; a smaller one would
    // be enlarged and the stored edges would differ.
    void ShowAt(const QRect& rect)
    {
        frame_->setGeometry(rect);
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    }

    std::unique_ptr<JobSession> session_;
    std::unique_ptr<CMainFrame> frame_;
};

TEST_F(MainFrameTest, EachBarToggleHidesAndShowsItsBarAndIsCheckedWhileShown)
{
    struct Toggle {
        int id;
        const char* bar;
    };
    // Each bar goes through shown, hidden and shown again, so it ends as it began and the next one
    // starts from the same state.
    for (const Toggle& toggle : {Toggle{kCmdPageListBar, "PageListBar"}, Toggle{kCmdToolBar, "ToolBar"},
                                 Toggle{kCmdWorkPaletteBar, "WorkPaletteBar"}}) {
        auto* bar = frame_->findChild<QDockWidget*>(QString::fromLatin1(toggle.bar));
        ASSERT_NE(bar, nullptr) << toggle.bar;
        OpenMenus();
        // The frame itself is not shown in this test, so isVisible() would be false for every bar.
        // isVisibleTo() tells whether the bar would show together with its frame.
        EXPECT_TRUE(bar->isVisibleTo(frame_.get())) << toggle.bar;
        EXPECT_TRUE(Item(toggle.id)->isChecked()) << toggle.bar;

        Item(toggle.id)->trigger();
        OpenMenus();
        EXPECT_FALSE(bar->isVisibleTo(frame_.get())) << toggle.bar;
        EXPECT_FALSE(Item(toggle.id)->isChecked()) << toggle.bar;

        Item(toggle.id)->trigger();
        OpenMenus();
        EXPECT_TRUE(bar->isVisibleTo(frame_.get())) << toggle.bar;
        EXPECT_TRUE(Item(toggle.id)->isChecked()) << toggle.bar;
    }
}

TEST_F(MainFrameTest, TheCataloguePrintCommandRunsItsDialogWithoutAMenuItem)
{
    constexpr int kPrintCatalog = 32825;
    {
        // The view and the command object live in this inner block, so that the check after it
        // sees the command table once both are destroyed.
        CFolimoView view(frame_.get(), session_->Controller());
        OutputCommands output(*frame_, view, session_->Controller());
        int runs = 0;
        // The runner takes the place of a modal dialog that would block the test. It counts the
        // call, checks the title and answers as if the user had cancelled.
        output.SetPrintCatalogDialogRunner([&](CFLDlgPrintCatalog& dialog) {
            ++runs;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Catalogus afdrukken"));
            return static_cast<int>(QDialog::Rejected);
        });
        EXPECT_EQ(Item(kPrintCatalog), nullptr);
        EXPECT_TRUE(frame_->Commands().Run(kPrintCatalog));
        EXPECT_EQ(runs, 1);
    }
    EXPECT_FALSE(frame_->Commands().HasHandler(kPrintCatalog)) << "its command class unbinds it";
}

TEST_F(MainFrameTest, ABarClosedByTheUserIsUnchecked)
{
    auto* bar = frame_->findChild<QDockWidget*>(QStringLiteral("PageListBar"));
    ShowAt(QRect(40, 30, 900, 650));
    // Closing the dock widget goes past the menu command, so the check mark has to follow the bar
    // and not a record of what the command did last.
    bar->close();
    OpenMenus();
    EXPECT_FALSE(Item(kCmdPageListBar)->isChecked());
}

TEST_F(MainFrameTest, ARefusedCloseKeepsTheWindowAndHasStoredThePlacementFirst)
{
    CFolimoView view(frame_.get(), session_->Controller());
    std::string positionWhenAsked;
    int questions = 0;
    // Answering 0 refuses the close. The position is read from inside the question, which proves
    // that it was stored before the user was asked and not afterwards.
    frame_->SetCloseQuery([&](CFolimoView& asked) {
        EXPECT_EQ(&asked, &view);
        ++questions;
        ReadRegString(RegHive::User, kMainWnd, "Position", &positionWhenAsked);
        return 0;
    });
    ShowAt(QRect(40, 30, 900, 650));

    EXPECT_FALSE(frame_->close());
    EXPECT_TRUE(frame_->isVisible());
    EXPECT_EQ(questions, 1);
    // The right edge is 40 + 900 = 940 and the bottom edge 30 + 650 = 680.
    EXPECT_EQ(positionWhenAsked, "40,30,940,680");
    EXPECT_EQ(StoredState(), 1u);
    EXPECT_EQ(StoredPosition(), "40,30,940,680");
}

TEST_F(MainFrameTest, AMaximisedWindowStoresState3AndItsNormalRectangle)
{
    ShowAt(QRect(40, 30, 900, 650));
    frame_->showMaximized();
    // A window system may maximise a window some time after the request, so the test waits up to
    // five seconds before closing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame_->isMaximized(); }, 5000));

    EXPECT_TRUE(frame_->close()) << "no view, nothing to ask";
    EXPECT_EQ(StoredState(), 3u);
    // The stored edges are those from before maximising; only the state value, 3 instead of 1,
    // tells that the window was maximised.
    EXPECT_EQ(StoredPosition(), "40,30,940,680");
}

TEST_F(MainFrameTest, TheViewsYesClosesAndExitGoesTheSameWay)
{
    CFolimoView view(frame_.get(), session_->Controller());
    int questions = 0;
    // Any answer is given without a dialog here: 1 lets the close go on, where 0 in the refusal
    // test stops it.
    frame_->SetCloseQuery([&](CFolimoView&) {
        ++questions;
        return 1;
    });
    ShowAt(QRect(40, 30, 900, 650));
    OpenMenus();
    ASSERT_TRUE(Item(kCmdExit)->isEnabled());
    // The count of one question below shows that the exit command reaches the same query as
    // closing the window, and asks it once.
    Item(kCmdExit)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame_->isVisible(); }, 5000));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(StoredState(), 1u);
}

TEST_F(MainFrameTest, TheStoredPlacementIsShownAgain)
{
    // The arguments are state, then left, top, right and bottom. 920 - 20 and 660 - 10 give the
    // 900 by 650 expected as normal geometry beneath the maximised window.
    ASSERT_TRUE(SaveWindowPlacement(kMainWnd, 3, 20, 10, 920, 660));
    frame_->ShowWithStoredPlacement();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame_->isMaximized(); }, 5000));
    EXPECT_EQ(frame_->normalGeometry(), QRect(20, 10, 900, 650));
}

TEST_F(MainFrameTest, AClipboardChangeEmptiesTheItemClipboardUnlessTheEditorMadeIt)
{
    const fltest::ClearedClipboard cleared;
    CFLJobController* controller = &session_->Controller();
    TestTracker copied(0, 0, 1000, 1000);
    ASSERT_TRUE(session_->Clipboard().SetItems({&copied}));
    ASSERT_TRUE(controller->CanPaste());

    // The request covers a single change. The first text set below uses it up and pasting stays
    // possible; the second one counts as foreign and empties the item clipboard.
    frame_->IgnoreNextClipboardChange();
    QGuiApplication::clipboard()->setText(QStringLiteral("copied by the editor"));
    EXPECT_TRUE(controller->CanPaste());

    QGuiApplication::clipboard()->setText(QStringLiteral("copied in another program"));
    EXPECT_FALSE(controller->CanPaste());
}

TEST_F(MainFrameTest, RecentJobsAreFiveNewestFirstAndOpenThroughTheOpener)
{
    OpenMenus();
    EXPECT_FALSE(Item(kRecentFileFirstId)->isEnabled()) << "empty list";
    EXPECT_TRUE(Item(kRecentFileFirstId)->isVisible());

    // Seven additions make five entries. After f the list is f, e, d, c, b, with a pushed out;
    // adding c again moves it to the front instead of listing it twice, giving c, f, e, d, b.
    for (const char* name : {"/jobs/a.JOB/a.JOF", "/jobs/b.JOB/b.JOF", "/jobs/c.JOB/c.JOF", "/jobs/d.JOB/d.JOF",
                             "/jobs/e.JOB/e.JOF", "/jobs/f & g.JOB/f.JOF", "/jobs/c.JOB/c.JOF"})
        frame_->AddToRecentFileList(QString::fromUtf8(name));
    const QStringList expected{"/jobs/c.JOB/c.JOF", "/jobs/f & g.JOB/f.JOF", "/jobs/e.JOB/e.JOF",
                               "/jobs/d.JOB/d.JOF", "/jobs/b.JOB/b.JOF"};
    EXPECT_EQ(frame_->GetRecentFiles(), expected);
    // The second entry carries the digit 2 as its mnemonic, and the ampersand in the path is
    // doubled so that the menu shows it as a character.
    EXPECT_EQ(Item(kRecentFileFirstId + 1)->text(), QStringLiteral("&2 /jobs/f && g.JOB/f.JOF"));

    OpenMenus();
    EXPECT_FALSE(Item(kRecentFileFirstId)->isEnabled()) << "nobody to open it";
    QStringList opened;
    frame_->SetRecentFileOpener([&](const QString& path) { opened.append(path); });
    OpenMenus();
    Item(kRecentFileFirstId + 1)->trigger();
    EXPECT_EQ(opened, QStringList{"/jobs/f & g.JOB/f.JOF"});

    frame_->RemoveFromRecentFileList(QStringLiteral("/jobs/e.JOB/e.JOF"));
    OpenMenus();
    // Four entries remain after the removal, so the fifth item, at offset 4, has nothing to show
    // and is hidden as well as disabled.
    EXPECT_FALSE(Item(kRecentFileFirstId + 4)->isVisible());
    EXPECT_FALSE(Item(kRecentFileFirstId + 4)->isEnabled());

    // The second frame reads the list while the first one is still alive, so additions and
    // removals must have been stored at once and not when a frame closes.
    CMainFrame next(*session_);
    EXPECT_EQ(next.GetRecentFiles(), (QStringList{"/jobs/c.JOB/c.JOF", "/jobs/f & g.JOB/f.JOF",
                                                  "/jobs/d.JOB/d.JOF", "/jobs/b.JOB/b.JOF"}));
}

TEST_F(MainFrameTest, FrameCommandsNeedAJobAndAView)
{
    // No view exists here, so the items stay disabled and running the command by its number is
    // refused with false.
    OpenMenus();
    for (const int id : {kCmdShapeRectangle, kCmdShapeOval, kCmdShapeRoundRect, kCmdShapeLine})
        EXPECT_FALSE(Item(id)->isEnabled()) << id;
    EXPECT_FALSE(frame_->Commands().IsEnabled(kCmdRotatePhoto));
    EXPECT_FALSE(frame_->Commands().Run(kCmdRotatePhoto));
}

TEST_F(MainFrameTest, StatusPanesShowWhatTheViewWrites)
{
    frame_->SetStatusPosition(QStringLiteral("12.5 mm , 30.0 mm"));
    frame_->SetStatusPageSize(QStringLiteral("100%   Papierformaat : 210.0 mm x 297.0 mm"));
    EXPECT_EQ(frame_->GetStatusPosition(), QStringLiteral("12.5 mm , 30.0 mm"));
    EXPECT_EQ(frame_->GetStatusPageSize(), QStringLiteral("100%   Papierformaat : 210.0 mm x 297.0 mm"));
    EXPECT_EQ(frame_->minimumSize(), QSize(880, 600));
}

TEST_F(MainFrameTest, TheThumbnailMessageWithoutSelectionDisablesInsert)
{
    // The spy has to be connected before the messages are sent. Index 3 causes no signal, while
    // -1, nothing selected, causes one that carries false.
    QSignalSpy insert(frame_.get(), &CMainFrame::insertButtonEnableRequested);
    emit AppMessageHub::Instance().FL_ClicThumbList(3);
    EXPECT_EQ(insert.count(), 0);
    emit AppMessageHub::Instance().FL_ClicThumbList(-1);
    ASSERT_EQ(insert.count(), 1);
    EXPECT_FALSE(insert.at(0).at(0).toBool());
}

// A view that renders page pictures, as the finished view will.
class RenderingView : public CFolimoView {
public:
    using CFolimoView::CFolimoView;
    // Returning 1 without drawing is enough, since the test only compares the address of the view
    // as a page image saver.
    int SavePageImage(int, int, const std::string&, int, int, bool, int, const FlSize*, platform::ProgressSink*,
                      bool) override
    {
        return 1;
    }
};

TEST_F(MainFrameTest, TheJobOwnerDisablesTheFrameButNotItsProgressWindow)
{
    JobOwnerWindow* owner = frame_->GetJobOwner();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetEditView(), nullptr) << "no view";
    RenderingView view(frame_.get(), session_->Controller());
    EXPECT_EQ(owner->GetEditView(), static_cast<PageImageSaver*>(&view));

    ShowAt(QRect(40, 30, 900, 650));
    platform::ProgressSink* progress = owner->CreateSaveProgress();
    ASSERT_NE(progress, nullptr);
    // A second request hands back the same sink, so a caller must not expect a fresh window before
    // DestroySaveProgress().
    EXPECT_EQ(owner->CreateSaveProgress(), progress) << "one window until it is destroyed";
    // Disabling the frame keeps the user out during a save, yet the progress window has to stay
    // enabled and visible.
    owner->EnableWindow(false);
    EXPECT_FALSE(frame_->isEnabled());

    auto* window = static_cast<MainFrameJobOwner*>(owner)->GetSaveProgress();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    progress->SetRange(4);
    progress->SetPosition(3);
    progress->SetText("Taak opslaan...");
    // The window's bar and text are read after Pump(), when range 4, position 3 and the text have
    // all been passed on.
    progress->Pump();
    EXPECT_EQ(window->ProgressBar()->maximum(), 4);
    EXPECT_EQ(window->ProgressBar()->value(), 3);
    EXPECT_EQ(window->Text(), QStringLiteral("Taak opslaan..."));

    owner->DestroySaveProgress();
    EXPECT_EQ(static_cast<MainFrameJobOwner*>(owner)->GetSaveProgress(), nullptr);
    owner->EnableWindow(true);
    EXPECT_TRUE(frame_->isEnabled());
}

}  // namespace
