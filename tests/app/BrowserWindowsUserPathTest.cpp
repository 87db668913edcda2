/*
 * Opens the job, template and photo selection windows through their menu commands and checks their
 * folder menus, lists, screen positions and effect on the open job. Each test arms a callback with
 * WhenWindowShows() before it chooses the command, and a flag read afterwards proves that the
 * callback ran. Commands that open the template window also need an answer queued in `questions_`
 * beforehand. The tests share a home folder below Path("home") and the SETTEMPLATE_FOLDER setting,
 * both prepared in SetUp().
 */
#include "AppFixture.h"
#include "TestHome.h"

#include "app/jobs/JobCommandIds.h"
#include "app/jobs/PhotoSelectionCommands.h"
#include "common/RegistryAccess.h"
#include "common/WindowPlacement.h"
#include "dialogs/CFLDlgSaveAsJob.h"
#include "dialogs/CFLDlgSaveAsTemplate.h"
#include "library/browsers/CFLJobFolderTreeCtrl.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/browsers/CFLVwSelectJobFolder.h"
#include "library/selection/CFLFrmPhotoSelection.h"
#include "library/selection/CFLFrmSelectJob.h"
#include "library/selection/CFLFrmSelectTmplt.h"
#include "library/selection/CFLVwSelectJobList.h"
#include "platform/files/SpecialFolders.h"
#include "support/FileBytes.h"
#include "support/WhenWindowShows.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTreeWidgetItem>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <set>
#include <type_traits>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// The browser windows as the user meets them from the menus, with the
// program's documents and the desktop's trash in the test's own home.
class BrowserWindowsUserPathTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The home has to be in place before Documents() is asked. The assertion below then stops
        // a test whose documents folder lies elsewhere, before it saves or trashes anything there.
        home_.emplace(Path("home"));
        documents_ = TestHome::Documents();
        ASSERT_EQ(documents_, Path("home/Documents"));
        store_ = documents_ + "/Folimo2/Template/Set Template";
        WriteMachineString(kRegRootPath, "SETTEMPLATE_FOLDER", store_);
    }
    std::string JobStore() const { return documents_ + "/Folimo2/Job"; }
    std::string TrashFiles() const { return Path("home/.local/share/Trash/files"); }

    static QStringList Names(CFLJobThumbList& list)
    {
        QStringList names;
        for (int i = 0; i < list.Model().rowCount(); ++i)
            names << list.Model().GetText(i, 0);
        return names;
    }
    // Waits up to 20 seconds for exactly these names, in row order, with the scan finished. Names
    // alone could match too early: {"Thuis"} would fit a list that is still about to gain a second
    // entry.
    static bool Shows(CFLJobThumbList& list, const QStringList& names)
    {
        return QTest::qWaitFor([&] { return Names(list) == names && !list.IsScanning(); }, 20000);
    }

    // The folder menu's states for the tree's item of `folder`, as the user
    // finds them on a right click: command id to enabled.
    static std::map<int, bool> FolderMenuOf(CFLVwSelectJobFolder& view, const std::string& folder)
    {
        std::map<int, bool> states;
        CFLJobFolderTreeCtrl* tree = view.GetTree();
        QTreeWidgetItem* item = tree->SelectPath(QString::fromStdString(folder));
        if (!item) {
            ADD_FAILURE() << "the tree does not reach " << folder;
            return states;
        }
        // The item must be scrolled into view first, so that the centre of its rectangle is a
        // point where a user could click.
        tree->scrollToItem(item);
        view.SetMenuRunner([&states](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* action : menu.actions())
                states[action->data().toInt()] = action->isEnabled();
            return nullptr;
        });
        view.OnRClickTree(tree->visualItemRect(item).center());
        // The runner holds a reference to the local `states`, so it must not stay installed after
        // this method returns.
        view.SetMenuRunner({});
        return states;
    }
    // Rename and delete, as the menu offers them on the folder.
    static std::pair<bool, bool> ChangesOffered(CFLVwSelectJobFolder& view, const std::string& folder)
    {
        std::map<int, bool> states = FolderMenuOf(view, folder);
        // A command missing from the menu reads as false, just like a disabled one, because
        // operator[] adds a false entry for an unknown id.
        return {states[CFLVwSelectJobFolder::kCommandRenameFolder], states[CFLVwSelectJobFolder::kCommandDeleteFolder]};
    }

    // The window's whole frame lies on the screen, as near the main window's
    // middle as the screen allows.
    void ExpectOnScreenOverMainWindow(const QWidget& window, const char* name) const
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << name << ": " << frame.x() << "," << frame.y() << " " << frame.width()
                                            << "x" << frame.height();
        const QPoint off = frame.center() - Frame()->frameGeometry().center();
        // Each axis passes if the middles agree to within one pixel, which allows for rounding, or
        // if the frame touches a screen edge. With the screen starting at 0 and the main window's
        // middle at x = 200, a frame 700 wide would start at -150, so it has to sit at the left
        // edge instead.
        EXPECT_TRUE(std::abs(off.x()) <= 1 || frame.left() == screen.left() || frame.right() == screen.right())
            << name << " is " << off.x() << " px beside the main window's middle";
        EXPECT_TRUE(std::abs(off.y()) <= 1 || frame.top() == screen.top() || frame.bottom() == screen.bottom())
            << name << " is " << off.y() << " px above or below the main window's middle";
    }

    std::string documents_;
    std::string store_;

private:
    // Optional, so that it can be built in SetUp() after the base class is ready. It is destroyed
    // with the fixture, after TearDown().
    std::optional<TestHome> home_;
};

TEST_F(BrowserWindowsUserPathTest, TheFoldersHoldingTheOpenJobCanNeitherBeRenamedNorDeleted)
{
    ASSERT_TRUE(Start());
    const std::string trips = JobStore() + "/Reizen";
    // The sibling folder is the counter-example: it shows that the menu does offer both commands
    // when the open job is not inside the folder.
    fs::create_directories(JobStore() + "/Feesten");
    SaveNewJob(QStringLiteral("Reis"), trips, 1);

    bool ran = false;
    WhenWindowShows<CFLFrmSelectJob>(
        [&](CFLFrmSelectJob& window) {
            // A template window reached through this type would make the cast succeed, so null
            // proves that the job command opened the plain job window.
            ASSERT_EQ(dynamic_cast<CFLFrmSelectTmplt*>(&window), nullptr);
            EXPECT_EQ(ChangesOffered(*window.FolderView(), trips), std::make_pair(false, false)) << "the job's folder";
            EXPECT_EQ(ChangesOffered(*window.FolderView(), JobStore()), std::make_pair(false, false))
                << "its parent";
            EXPECT_EQ(ChangesOffered(*window.FolderView(), JobStore() + "/Feesten"), std::make_pair(true, true))
                << "a sibling";
        },
        &ran);
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    EXPECT_TRUE(ran);

    // The template window over the same tree, with the job still open.
    ran = false;
    WhenWindowShows<CFLFrmSelectTmplt>(
        [&](CFLFrmSelectTmplt& window) {
            EXPECT_EQ(ChangesOffered(*window.FolderView(), trips), std::make_pair(false, false)) << "the job's folder";
            EXPECT_EQ(ChangesOffered(*window.FolderView(), JobStore()), std::make_pair(false, false))
                << "its parent";
            EXPECT_EQ(ChangesOffered(*window.FolderView(), JobStore() + "/Feesten"), std::make_pair(true, true))
                << "a sibling";
        },
        &ran);
    // The template command gets one OK queued in advance, whereas the job command above is chosen
    // without an answer.
    questions_.answers = {UserQuestions::kOk};
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenTemplate));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(fs::is_directory(trips));
    EXPECT_STREQ(OpenJob()->GetJobName(), "Reis");
}

TEST_F(BrowserWindowsUserPathTest, OpenTemplatePutsTheReplacedPagesInTheTrash)
{
    ASSERT_TRUE(Start());
    // The template is made from a job of two pages and the job to be replaced has three, so the
    // page count tells which pages are in place. "Reis" is saved last because it must be the open
    // job when the template is chosen.
    SaveNewJob(QStringLiteral("Basis"), Jobs(), 2);
    SaveAsSetTemplate(QStringLiteral("Bruiloft"), store_);
    SaveNewJob(QStringLiteral("Reis"), Jobs(), 3);
    // Returns a set because a directory is listed in no fixed order. A missing folder throws,
    // which fails the test.
    const auto entries = [](const std::string& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    };
    // The names are taken before the command runs, as they are needed later to recognise the old
    // pages in the trash.
    const std::set<std::string> oldPages = entries(JobFolder("Reis") + "/PageContents");
    ASSERT_EQ(oldPages.size(), 3u);

    bool ran = false;
    WhenWindowShows<CFLFrmSelectTmplt>(
        [&](CFLFrmSelectTmplt& window) {
            CFLJobThumbList& list = *window.ListView()->GetListCtrl();
            ASSERT_TRUE(Shows(list, {"Bruiloft"}));
            // Shows() has just proved that the list holds one template, so row 0 is "Bruiloft".
            // The row is made both current and selected before OK is clicked.
            list.selectionModel()->setCurrentIndex(list.Model().index(0), QItemSelectionModel::ClearAndSelect);
            window.ListView()->OkButton()->click();
        },
        &ran);
    questions_.answers = {UserQuestions::kOk};
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenTemplate));
    ASSERT_TRUE(ran);

    // The job keeps its folder and name, with the template's two pages.
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Reis");
    EXPECT_EQ(OpenJob()->GetPageCount(), 2);
    EXPECT_EQ(entries(JobFolder("Reis") + "/PageContents").size(), 2u);
    // The old pages and job file wait in the trash, listed where they were.
    EXPECT_EQ(entries(TrashFiles() + "/PageContents"), oldPages);
    EXPECT_TRUE(fs::is_regular_file(TrashFiles() + "/Reis.JOF"));
    const std::string info = testfiles::ReadFile(Path("home/.local/share/Trash/info/PageContents.trashinfo"));
    // The path is expected percent-encoded but with its slashes kept: /a b/c would be looked for
    // as /a%20b/c.
    EXPECT_NE(info.find("Path=" + QUrl::toPercentEncoding(QString::fromStdString(JobFolder("Reis") + "/PageContents"), "/")
                                      .toStdString()),
              std::string::npos)
        << info;
    // And the job opens again as the template made it.
    const std::string jobFile = JobFile("Reis");
    // Opening from the job file shows that the two pages were saved, not just held in memory.
    ASSERT_EQ(JobMenu()->OpenJob(1, jobFile.c_str()), 1);
    EXPECT_EQ(OpenJob()->GetPageCount(), 2);
}

TEST_F(BrowserWindowsUserPathTest, SelectionWindowsOpenOverTheMainWindowWhollyOnTheScreen)
{
    ASSERT_TRUE(Start());
    SaveNewJob(QStringLiteral("Reis"), JobStore(), 1);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Left, top, right and bottom of a window 700 by 600 that lies entirely off the screen. If the
    // screen's right edge is 1919 and its bottom 1079, this gives "5919,5079,6619,5679".
    const std::string farAway = std::to_string(screen.right() + 4000) + "," + std::to_string(screen.bottom() + 4000)
                                + "," + std::to_string(screen.right() + 4700) + ","
                                + std::to_string(screen.bottom() + 4600);
    struct Window {
        const char* name;
        std::string key;
        // Runs the menu command and hands the window that appears to the given function, so the
        // loop below can treat the three window classes alike.
        std::function<void(std::function<void(QWidget&)>)> open;
    };
    // The pointer is never followed and serves only to carry the window class into the lambda,
    // which is why the table passes null pointers.
    const auto opened = [this](auto* type, int command, bool ask) {
        using W = std::remove_pointer_t<decltype(type)>;
        // `command` and `ask` are captured by value because the returned function is called long
        // after `opened` has finished.
        return [this, command, ask](std::function<void(QWidget&)> look) {
            bool ran = false;
            WhenWindowShows<W>([look](W& window) { look(window); }, &ran);
            if (ask)
                questions_.answers = {UserQuestions::kOk};
            ASSERT_TRUE(ChooseMenuItem(command));
            EXPECT_TRUE(ran);
        };
    };
    const Window windows[] = {
        {"Taak selecteren", RegKeyPath("SelectJob"), opened(static_cast<CFLFrmSelectJob*>(nullptr), kCommandOpenJob, false)},
        {"Sjabloon selecteren", RegKeyPath("SelectTemplate"),
         opened(static_cast<CFLFrmSelectTmplt*>(nullptr), kCommandOpenTemplate, true)},
        {"Foto's selecteren", RegKeyPath("PhotoSelection"),
         opened(static_cast<CFLFrmPhotoSelection*>(nullptr), PhotoSelectionCommands::kCommandOpenSelection, false)},
    };
    // The unstored case has to come first, since the later cases write a position under the same
    // key.
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        // Nothing stored: centred over the main window.
        window.open([&](QWidget& shown) { ExpectOnScreenOverMainWindow(shown, "unstored"); });
        // Stored at the screen's corner: the title bar is moved onto it.
        ASSERT_TRUE(WriteRegString(platform::RegHive::User, window.key, "Position", "0,0,700,500"));
        ASSERT_TRUE(WriteRegDword(platform::RegHive::User, window.key, "WndState", kShowNormal));
        window.open([&](QWidget& shown) {
            EXPECT_TRUE(screen.contains(shown.frameGeometry()));
            // Compared with the screen's own corner rather than 0,0, because the available area
            // may begin below or beside a desktop panel.
            EXPECT_EQ(shown.frameGeometry().topLeft(), screen.topLeft());
        });
        // Stored on a screen since unplugged.
        ASSERT_TRUE(WriteRegString(platform::RegHive::User, window.key, "Position", farAway));
        window.open([&](QWidget& shown) { EXPECT_TRUE(screen.contains(shown.frameGeometry())); });
    }
}

TEST_F(BrowserWindowsUserPathTest, TheFirstOpenListsTheFolderShownSelected)
{
    // A home without a documents folder, and fresh settings: the job window
    // can reach neither its last nor its default folder.
    fs::remove_all(Path("home/Documents"));
    ASSERT_TRUE(Start());
    // Saved directly in the home folder, so that the folder the window falls back to has one job
    // to list.
    SaveNewJob(QStringLiteral("Thuis"), Path("home"), 1);
    bool ran = false;
    WhenWindowShows<CFLFrmSelectJob>(
        [&](CFLFrmSelectJob& window) {
            // Tree and list are checked together: the home folder must be the selected one, and
            // the list must show that folder's job without the user clicking anything.
            QString selected;
            window.FolderView()->GetSelectedFolder(&selected);
            EXPECT_EQ(selected.toStdString(), Path("home"));
            EXPECT_TRUE(Shows(*window.ListView()->GetListCtrl(), {"Thuis"}));
        },
        &ran);
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    EXPECT_TRUE(ran);

    // The template window opens on the set templates installed with the
    // program, as the installation names them.
    WriteMachineString(kRegRootPath, "SETTEMPLATE_FOLDER", "SetTemplates");
    const std::string installed = platform::SpecialFolders::InstallFolder() + "/SetTemplates";
    ASSERT_TRUE(fs::is_directory(installed));
    ran = false;
    WhenWindowShows<CFLFrmSelectTmplt>(
        [&](CFLFrmSelectTmplt& window) {
            QString selected;
            window.FolderView()->GetSelectedFolder(&selected);
            EXPECT_EQ(selected.toStdString(), installed);
            // The set templates shipped there, if any.
            QStringList shipped;
            for (const auto& entry : fs::directory_iterator(installed)) {
                const std::string name = entry.path().filename().string();
                // Counts only folders with a name before the ending: "Feest.STF" gives "Feest",
                // while a folder called just ".STF" is passed over. The ending is compared with
                // case.
                if (entry.is_directory() && name.size() > 4 && name.substr(name.size() - 4) == ".STF")
                    shipped << QString::fromStdString(name.substr(0, name.size() - 4));
            }
            // Both sides are sorted because the directory has no fixed order and the list's own
            // order is not under test here.
            shipped.sort();
            CFLJobThumbList& list = *window.ListView()->GetListCtrl();
            // With no templates installed, `shipped` is empty and an empty list that is not
            // scanning satisfies the check.
            EXPECT_TRUE(QTest::qWaitFor([&] {
                QStringList names = Names(list);
                names.sort();
                return !list.IsScanning() && names == shipped;
            }, 20000));
        },
        &ran);
    questions_.answers = {UserQuestions::kOk};
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenTemplate));
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace apptest
