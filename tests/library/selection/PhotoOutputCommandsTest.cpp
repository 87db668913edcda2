// "&Op cd branden" and "&Video exporteren" of the photo list: the pending
// turns go to the files, then the output dialogs open on the shown group.
#include "common/Preferences.h"
#include "common/StringTable.h"
#include "library/ImageStoreFixture.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/RecordingPhotoFrame.h"
#include "library/selection/SelectionOutputDialogs.h"
#include "platform/images/ImageFileWriters.h"
#include "support/ArgumentRecorder.h"
#include "support/FileBytes.h"
#include "support/MarkedPicture.h"
#include "support/UserServiceDoubles.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// String-table ids of the messages; the tests compare the shown texts with what LoadString gives
// for them.
constexpr int kNoWorkSpace = 20023;
constexpr int kNoProgram = 20061;
constexpr int kRotationsRestored = 20071;

// Records which dialogs the list opened and answers as the test says.
struct ScriptedOutputDialogs : SelectionOutputDialogs {
    // Registers itself as the dialogs to be opened and withdraws on destruction, so that no
    // pointer to a dead object stays registered.
    ScriptedOutputDialogs() { Register(this); }
    ~ScriptedOutputDialogs() { Register(nullptr); }

    void RunMovieSettings(QWidget*, CFLFolderTreeDB* database, int group) override
    {
        // Noted before the callback runs, so that a callback already finds its own dialog in the
        // list.
        opened.push_back("movie");
        seenGroup = group;
        seenDatabase = database;
        if (during)
            during();
    }
    bool RunCdPreferences(QWidget*) override
    {
        opened.push_back("preferences");
        if (during)
            during();
        // Read after the callback, which may therefore still change the answer.
        return preferencesOk;
    }
    CdSettingsEnd RunCdSettings(QWidget*, CFLFolderTreeDB*, int group) override
    {
        opened.push_back("cd settings");
        seenGroup = group;
        if (during)
            during();
        return cdSettings;
    }
    void RunCdWriting(QWidget* parent) override
    {
        opened.push_back("cd writing");
        // Notes whether the list's window can be seen at this moment; the flag is written nowhere
        // else but in the tests' own resets.
        windowShownWhileWriting = parent->window()->isVisible();
    }
    std::unique_ptr<CatalogPrinting> MakeCatalogPrinter() override { return nullptr; }

    std::vector<std::string> opened;
    // Runs while a dialog counts as open, to look at the state or to change it. The writing dialog
    // does not call it.
    std::function<void()> during;
    bool preferencesOk = false;
    CdSettingsEnd cdSettings = CdSettingsEnd::kCancelled;
    int seenGroup = -1;
    CFLFolderTreeDB* seenDatabase = nullptr;
    // Starts as true, so that false can only mean that the writing dialog ran with the window
    // hidden.
    bool windowShownWhileWriting = true;
};

}  // namespace

// Gives each test an empty database, a frame, scripted dialogs and a burning program that exists
// as a file. The tests import first and build the list afterwards, so OnInitialUpdate finds the
// photos already there.
class PhotoOutputCommandsTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        ASSERT_TRUE(database_.ResetAll());
        database_.SetFileLocator(&locator_);
        fs::create_directories(root_ / "camera");
        frame_.database = &database_;
        // ArgumentRecorder writes a program file at this path, so choosing burner_ names something
        // that exists.
        burner_ = (root_ / "burner").string();
        ASSERT_TRUE(ArgumentRecorder::Write(QString::fromStdString(burner_)));
    }
    // The list was built on frame_, so it goes while the frame and the database are still there.
    void TearDown() override { list_.reset(); }

    void Import(const std::string& name)
    {
        const std::string path = (root_ / "camera" / name).string();
        ASSERT_TRUE(platform::WriteJpegFile(path, MarkedPicture(64, 48), 95, {}));
        ASSERT_NE(database_.ImportImage(path, 0, false), nullptr) << database_.GetLastError();
    }
    void MakeList()
    {
        list_ = std::make_unique<CFLVwPhotoSelectionList>(&frame_);
        list_->resize(800, 600);
        list_->show();
        // Waits until the window is really on screen, as a later test depends on its visibility.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list_.get()));
        ASSERT_TRUE(list_->OnInitialUpdate());
    }
    // One photo turned in the list, its turn still pending.
    void OneTurnedPhoto()
    {
        Import("a.jpg");
        MakeList();
        list_->GetListCtrl()->selectAll();
        list_->OnRotateRight();
        // Makes sure of the starting point. A failing ASSERT leaves only this helper, so the
        // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(database_.CountPendingImages(1), 1);
    }
    // The other program chosen under the preferences.
    static void ChooseOtherProgram(const std::string& program)
    {
        // 1 selects the program stored by SetCdWriteOthers; 0, used in the cases further down,
        // selects the one stored by SetCdWriteApplication.
        ASSERT_TRUE(SetCdWriteUsed(1));
        ASSERT_TRUE(SetCdWriteOthers(program));
    }

    RecordingPhotoFrame frame_;
    fltest::RecordedMessages messages_;
    ScriptedOutputDialogs dialogs_;
    std::unique_ptr<CFLVwPhotoSelectionList> list_;
    std::string burner_;
};

TEST_F(PhotoOutputCommandsTest, TheMovieSettingsOpenOnTheShownGroupAfterTheTurnsReachTheFiles)
{
    ASSERT_NO_FATAL_FAILURE(OneTurnedPhoto());
    // -1 tells a callback that never ran from one that found no pending turn.
    int pendingInDialog = -1;
    // Counting while the dialog is open shows that the turn was written before it opened and not
    // after it closed.
    dialogs_.during = [&] { pendingInDialog = database_.CountPendingImages(1); };
    list_->OnExportVideo();
    EXPECT_EQ(dialogs_.opened, std::vector<std::string>{"movie"});
    EXPECT_EQ(pendingInDialog, 0);
    EXPECT_EQ(dialogs_.seenDatabase, &database_);
    EXPECT_EQ(dialogs_.seenGroup, frame_.GetCurrentGroup());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PhotoOutputCommandsTest, TurnsPutBackAreToldAndTheListIsFilledAgainAfterTheDialog)
{
    ASSERT_NO_FATAL_FAILURE(OneTurnedPhoto());
    // The original no longer holds a picture, so its turn fails.
    ASSERT_TRUE(testfiles::WriteFile(database_.GetOriginalPath(0, 0), "broken"));
    ChooseOtherProgram(burner_);
    // Both commands have to behave alike, so each goes through the same steps on the same broken
    // photo.
    for (const char* command : {"movie", "cd"}) {
        std::size_t messagesInDialog = 0;
        // A photo that arrives while the dialog is open shows only when the
        // list is filled again afterwards.
        dialogs_.during = [&] {
            // A count of 1 taken here proves that the message came before the dialog; the check
            // after the command proves that no second one followed.
            messagesInDialog = messages_.shown.size();
            // The file is named after the command, so the second round brings a new photo, not
            // movie.jpg again.
            Import(std::string(command) + ".jpg");
        };
        messages_.shown.clear();
        const int rowsBefore = list_->GetListCtrl()->model()->rowCount();
        if (std::string(command) == "movie")
            list_->OnExportVideo();
        else
            list_->OnBurnCd();
        EXPECT_EQ(messagesInDialog, 1u) << command;
        EXPECT_EQ(messages_.shown, std::vector<QString>{LoadString(kRotationsRestored)}) << command;
        // "movie" starts with 1 row and ends with 2; "cd" starts with those 2 and ends with 3.
        EXPECT_EQ(list_->GetListCtrl()->model()->rowCount(), rowsBefore + 1) << command;
        // The failed turn was put back: turn it again for the next command.
        list_->GetListCtrl()->clearSelection();
        // Only row 0, the broken photo, is selected, so the photo that just arrived gets no turn.
        list_->GetListCtrl()->selectionModel()->select(list_->GetListCtrl()->model()->index(0, 0),
                                                       QItemSelectionModel::Select);
        list_->OnRotateRight();
    }
}

TEST_F(PhotoOutputCommandsTest, WithoutAUsableBurningProgramThePreferencesOpenAndOkRunsTheCommandAgain)
{
    ASSERT_NO_FATAL_FAILURE(OneTurnedPhoto());
    // No file is ever written at this path, so a program chosen there does not exist.
    const std::string deleted = (root_ / "gone").string();
    struct Case {
        const char* name;
        std::function<void()> choose;
    };
    const Case cases[] = {
        {"deleted other program", [&] { ChooseOtherProgram(deleted); }},
        {"empty installed program", [] { ASSERT_TRUE(SetCdWriteUsed(0)); ASSERT_TRUE(SetCdWriteApplication("")); }},
        {"the old system writing", [] {
             ASSERT_TRUE(SetCdWriteUsed(0));
             ASSERT_TRUE(SetCdWriteApplication("XP CD-Writing Operation"));
         }},
    };
    for (const Case& c : cases) {
        // Has to be set anew for each case, because the one before ended with burner_ chosen.
        c.choose();
        dialogs_.opened.clear();
        messages_.shown.clear();
        // Cancelled: nothing more, the turn still pending.
        dialogs_.preferencesOk = false;
        list_->OnBurnCd();
        // Gives a command waiting in the event loop its chance to run; after a cancel there must
        // be none.
        QApplication::processEvents();
        EXPECT_EQ(dialogs_.opened, std::vector<std::string>{"preferences"}) << c.name;
        EXPECT_EQ(messages_.shown, std::vector<QString>{LoadString(kNoProgram)}) << c.name;
        EXPECT_EQ(database_.CountPendingImages(1), 1) << c.name;

        // OK with a program chosen there: the command comes back by itself.
        dialogs_.opened.clear();
        dialogs_.preferencesOk = true;
        // Chooses the existing program while the preferences are open, as a user would before
        // pressing OK.
        dialogs_.during = [&] { ChooseOtherProgram(burner_); };
        list_->OnBurnCd();
        // The CD settings call the same callback, so it is taken away before the command comes
        // back.
        dialogs_.during = nullptr;
        EXPECT_EQ(dialogs_.opened, std::vector<std::string>{"preferences"}) << c.name;
        // When OnBurnCd returns only the preferences have opened. The second run comes through the
        // event loop, so the test keeps that going for up to 5000 ms.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs_.opened.size() == 2; }, 5000)) << c.name;
        EXPECT_EQ(dialogs_.opened, (std::vector<std::string>{"preferences", "cd settings"})) << c.name;
        // The second run wrote the turn to the file; the next case again expects one pending turn
        // after its cancel.
        list_->GetListCtrl()->selectAll();
        list_->OnRotateRight();
    }
}

TEST_F(PhotoOutputCommandsTest, TheWritingDialogRunsOnlyAfterAcceptedSettingsWithTheWindowHidden)
{
    ASSERT_NO_FATAL_FAILURE(OneTurnedPhoto());
    ChooseOtherProgram(burner_);
    struct Case {
        SelectionOutputDialogs::CdSettingsEnd end;
        std::vector<std::string> opened;
        std::vector<int> messages;
    };
    using End = SelectionOutputDialogs::CdSettingsEnd;
    // A cancel ends without a word, missing work space ends with a message, and only accepted
    // settings go on to the writing dialog.
    const Case cases[] = {
        {End::kCancelled, {"cd settings"}, {}},
        {End::kNoWorkSpace, {"cd settings"}, {kNoWorkSpace}},
        {End::kAccepted, {"cd settings", "cd writing"}, {}},
    };
    for (const Case& c : cases) {
        dialogs_.opened.clear();
        messages_.shown.clear();
        dialogs_.cdSettings = c.end;
        // Put back to true for each case, or the false left by an accepted run would carry over if
        // rows were added or reordered.
        dialogs_.windowShownWhileWriting = true;
        list_->OnBurnCd();
        EXPECT_EQ(dialogs_.opened, c.opened);
        std::vector<QString> texts;
        for (int id : c.messages)
            texts.push_back(LoadString(static_cast<unsigned>(id)));
        EXPECT_EQ(messages_.shown, texts);
        // A window hidden for the writing has to be back by the time the command returns.
        EXPECT_TRUE(list_->window()->isVisible());
        // For kCancelled and kNoWorkSpace the flag keeps its true, as RunCdWriting is not reached;
        // for kAccepted it has to turn false.
        EXPECT_EQ(dialogs_.windowShownWhileWriting, c.end != End::kAccepted);
        EXPECT_EQ(dialogs_.seenGroup, frame_.GetCurrentGroup());
    }
    EXPECT_EQ(database_.CountPendingImages(1), 0);
}

TEST_F(PhotoOutputCommandsTest, TheButtonsRunTheCommands)
{
    ASSERT_NO_FATAL_FAILURE(OneTurnedPhoto());
    ChooseOtherProgram(burner_);
    // 1095 is expected to open the movie settings and 1096 the CD settings, in the order of this
    // list.
    for (int id : {1095, 1096}) {
        QPushButton* button = list_->PushButton(id);
        ASSERT_NE(button, nullptr);
        // click() does nothing on a disabled button, so the button is enabled here whatever state
        // the list gave it.
        button->setEnabled(true);
        button->click();
    }
    EXPECT_EQ(dialogs_.opened, (std::vector<std::string>{"movie", "cd settings"}));
}
