#include "library/selection/CFLFrmModalWnd.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

// What a derived selection window does, as far as its base cares.
struct FrameScript {
    bool created = true;
    std::optional<int> result;    // set before closing, as the selection windows set 1
    bool restoreMaximised = false;  // a stored placement said maximised
    std::function<void(CFLFrmModalWnd&)> whileOpen;  // runs inside the loop; the frame closes afterwards
    bool* destroyed = nullptr;
    std::optional<QRect> stored;  // the stored normal rectangle, when one was
    QSize minimum;                // the window's least size, frame included
};

class ScriptedFrame : public CFLFrmModalWnd {
public:
    ScriptedFrame(QWidget* owner, FrameScript script) : CFLFrmModalWnd(owner), script_(std::move(script)) {}
    explicit ScriptedFrame(FrameScript script) : script_(std::move(script)) {}
    ~ScriptedFrame() override
    {
        if (script_.destroyed)
            *script_.destroyed = true;
    }

    using CFLFrmModalWnd::SetModalResult;

    // The selection windows' own close handling ends by the base's.
    void SetResultAndClose(int result)
    {
        SetModalResult(result);
        close();
    }

protected:
    bool CreateModalFrame() override
    {
        if (!script_.created)
            return CFLFrmModalWnd::CreateModalFrame();
        if (!script_.minimum.isEmpty())
            setMinimumSize(script_.minimum);
        if (script_.restoreMaximised)
            PlaceNormal(QRect(40, 30, 300, 200), true, true);
        else
            PlaceNormal(script_.stored.value_or(QRect(0, 0, 200, 120)), script_.stored.has_value(), false);
        return true;
    }

private:
    FrameScript script_;
};

// The main window with one menu command on Ctrl+S, as the editor's menus
// bind theirs, and a button standing for whatever the user could click there.
class ModalFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QAction* save = main_.menuBar()->addMenu(QStringLiteral("&Bestand"))->addAction(QStringLiteral("&Opslaan"));
        save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        QObject::connect(save, &QAction::triggered, [this] { ++saves_; });
        button_ = new QPushButton(QStringLiteral("Klik"));
        main_.setCentralWidget(button_);
        QObject::connect(button_, &QPushButton::clicked, [this] { ++clicks_; });
        main_.setGeometry(50, 40, 600, 400);
        main_.show();
        main_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main_));
    }

    // Through the window system, as the user's input arrives: a blocked
    // window never sees it.
    static void ClickThroughWindowSystem(QWidget* target)
    {
        QWidget* window = target->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, target->rect().center()));
        QCoreApplication::processEvents();
    }

    void ClickOwnerAndPressShortcut()
    {
        ClickThroughWindowSystem(button_);
        QTest::keyClick(main_.windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    // Runs a frame scripted to close after its whileOpen step, the way callers
    // run one; a frame that cannot run never reaches its loop.
    int Run(ScriptedFrame* frame, const FrameScript& script)
    {
        QTimer::singleShot(0, frame, [frame, script] {
            if (script.whileOpen)
                script.whileOpen(*frame);
            if (script.result)
                frame->SetResultAndClose(*script.result);
            else
                frame->close();
        });
        return frame->RunModal();
    }

    QMainWindow main_;
    QPushButton* button_ = nullptr;
    int clicks_ = 0;
    int saves_ = 0;
};

TEST_F(ModalFrameTest, RunModalAnswersAndTheObjectIsGoneOnEveryPath)
{
    struct Row {
        const char* name;
        bool withOwner;
        bool created;
        std::optional<int> result;
        int expected;
    };
    const Row rows[] = {
        {"default constructor", false, true, 1, -1},
        {"the frame could not be made", true, false, 1, -1},
        {"closed with the result the window set", true, true, 1, 1},
        {"closed without a result", true, true, std::nullopt, 2},
    };
    for (const Row& row : rows) {
        bool destroyed = false;
        FrameScript script{row.created, row.result, false, {}, &destroyed, {}, {}};
        auto* frame = row.withOwner ? new ScriptedFrame(&main_, script) : new ScriptedFrame(script);
        EXPECT_EQ(Run(frame, script), row.expected) << row.name;
        EXPECT_TRUE(destroyed) << row.name;

        // Whatever happened, the owner works again at once.
        ClickOwnerAndPressShortcut();
        EXPECT_EQ(clicks_, 1) << row.name;
        EXPECT_EQ(saves_, 1) << row.name;
        clicks_ = saves_ = 0;
    }
}

TEST_F(ModalFrameTest, TheCloseBoxEndsTheWindowWithItsResult)
{
    for (const std::optional<int> result : {std::optional<int>(1), std::optional<int>()}) {
        bool destroyed = false;
        bool stillShownAfterClose = false;
        auto* frame = new ScriptedFrame(&main_, {true, result, false, {}, &destroyed, {}, {}});
        QTimer::singleShot(0, frame, [frame, result, &stillShownAfterClose] {
            if (result)
                frame->SetModalResult(*result);
            // The close box: the window system asks the window to close.
            frame->windowHandle()->close();
            // The loop has only been told to end; RunModal removes the window.
            // A second close meanwhile neither hides it nor changes the answer.
            frame->SetModalResult(7);
            frame->close();
            stillShownAfterClose = frame->isVisible();
        });
        EXPECT_EQ(frame->RunModal(), result.value_or(2));
        EXPECT_TRUE(destroyed);
        EXPECT_TRUE(stillShownAfterClose);
    }
}

TEST_F(ModalFrameTest, WhileOpenTheOwnerTakesNoClickAndNoShortcut)
{
    bool blockedBeforeDialog = false;
    bool blockedAfterDialog = false;
    FrameScript script;
    script.whileOpen = [&](CFLFrmModalWnd& frame) {
        EXPECT_TRUE(frame.isVisible());
        EXPECT_TRUE(main_.isEnabled()) << "Blocked, not greyed";
        ClickOwnerAndPressShortcut();
        blockedBeforeDialog = clicks_ == 0 && saves_ == 0;

        // A dialog of the window's own, opened and closed: the owner must
        // not come free with it.
        QDialog dialog(&frame);
        QTimer::singleShot(0, &dialog, &QDialog::reject);
        dialog.exec();
        QCoreApplication::processEvents();
        ClickOwnerAndPressShortcut();
        blockedAfterDialog = clicks_ == 0 && saves_ == 0;
    };
    EXPECT_EQ(Run(new ScriptedFrame(&main_, script), script), 2);
    EXPECT_TRUE(blockedBeforeDialog);
    EXPECT_TRUE(blockedAfterDialog);

    // The same input reaches the owner once the window is gone, so the counts
    // above are no accident of the test.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
    ClickOwnerAndPressShortcut();
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(saves_, 1);
}

// The new-job dialog owns the window when it runs one: the dialog and the main
// window below it are both out of reach.
TEST_F(ModalFrameTest, AnOwnerOtherThanTheMainWindowIsBlockedWithIt)
{
    QDialog owner(&main_);
    owner.setGeometry(150, 120, 300, 200);
    auto* ownerButton = new QPushButton(QStringLiteral("Volgende"), &owner);
    ownerButton->setGeometry(10, 10, 120, 40);
    int ownerClicks = 0;
    QObject::connect(ownerButton, &QPushButton::clicked, [&ownerClicks] { ++ownerClicks; });
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    FrameScript script;
    script.whileOpen = [&](CFLFrmModalWnd&) {
        ClickThroughWindowSystem(ownerButton);
        ClickOwnerAndPressShortcut();
    };
    Run(new ScriptedFrame(&owner, script), script);
    EXPECT_EQ(ownerClicks, 0);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(saves_, 0);

    ClickThroughWindowSystem(ownerButton);
    EXPECT_EQ(ownerClicks, 1);
}

TEST_F(ModalFrameTest, AWindowIsCentredOnItsOwnerUnlessItsPlacementWasRestored)
{
    QPoint offsetFromOwner;
    bool unplacedMaximised = true;
    FrameScript centred;
    centred.whileOpen = [&](CFLFrmModalWnd& frame) {
        offsetFromOwner = frame.frameGeometry().center() - main_.frameGeometry().center();
        unplacedMaximised = frame.isMaximized();
    };
    Run(new ScriptedFrame(&main_, centred), centred);
    // Off by the frame's margins at most, which the window system adds only
    // once the window shows.
    EXPECT_LE(offsetFromOwner.manhattanLength(), 4);
    EXPECT_FALSE(unplacedMaximised);

    bool maximised = false;
    FrameScript restored;
    restored.restoreMaximised = true;
    restored.whileOpen = [&](CFLFrmModalWnd& frame) { maximised = frame.isMaximized(); };
    Run(new ScriptedFrame(&main_, restored), restored);
    EXPECT_TRUE(maximised);
}

TEST_F(ModalFrameTest, AStoredPlacementIsKeptButTheWholeFrameStaysOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Row {
        const char* name;
        QRect stored;
        QSize minimum;
        bool keptAsStored;
    } rows[] = {
        {"inside the screen", QRect(60, 70, 300, 200), {}, true},
        {"at the corner: the title bar above the screen", QRect(0, 0, 300, 200), {}, false},
        {"beyond the right and lower edges", QRect(screen.right() - 100, screen.bottom() - 50, 300, 200), {}, false},
        {"larger than the screen", QRect(10, 10, screen.width() + 300, screen.height() + 300), {}, false},
        {"a least size as large as the screen", QRect(0, 0, 300, 200), screen.size(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QRect frame;
        QRect inside;
        FrameScript script;
        script.stored = row.stored;
        script.minimum = row.minimum;
        script.whileOpen = [&](CFLFrmModalWnd& window) {
            frame = window.frameGeometry();
            inside = window.geometry();
        };
        Run(new ScriptedFrame(&main_, script), script);
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        if (row.keptAsStored) {
            EXPECT_EQ(inside, row.stored);
        }
        if (!row.minimum.isEmpty()) {
            EXPECT_EQ(frame.size(), row.minimum);
        }
    }
}

TEST_F(ModalFrameTest, TheOwnerIsActiveAgainWhenTheWindowHasGone)
{
    FrameScript script;
    script.whileOpen = [](CFLFrmModalWnd& frame) { EXPECT_TRUE(QTest::qWaitForWindowActive(&frame)); };
    Run(new ScriptedFrame(&main_, script), script);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
    EXPECT_EQ(QApplication::activeWindow(), &main_);
}

// The new-job dialog hides itself while the window runs and shows itself again
// afterwards; it must then be the window the user works in.
TEST_F(ModalFrameTest, AnOwnerHiddenMeanwhileIsActiveOnceShownAgain)
{
    QWidget owner(&main_, Qt::Dialog);
    owner.setGeometry(120, 100, 300, 200);
    FrameScript script;
    script.whileOpen = [&owner](CFLFrmModalWnd&) { owner.hide(); };
    Run(new ScriptedFrame(&owner, script), script);
    EXPECT_FALSE(owner.isVisible());

    owner.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&owner));
}

}  // namespace
