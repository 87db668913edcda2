#pragma once

// The whole program in the test process: the services main() registers,
// settings, work folder and one-copy lock of the test's own, message boxes
// and questions answered by the test, and the application object started
// and ended as main() does.

#include "PageSetupAsUser.h"

#include "app/commands/MainWindowCommands.h"
#include "app/shell/CFolimoApp.h"
#include "app/shell/CFolimoDoc.h"
#include "app/view/CFolimoView.h"
#include "app/frame/CMainFrame.h"
#include "app/jobs/JobCommandIds.h"
#include "app/jobs/JobCommands.h"
#include "app/MenuItems.h"
#include "app/session/JobSession.h"
#include "app/shell/ProgramServices.h"
#include "dialogs/CFLDlgCreateNewJob.h"
#include "dialogs/CFLDlgSaveAsJob.h"
#include "dialogs/CFLDlgSaveAsTemplate.h"
#include "dialogs/CFLDlgFreeMount.h"
#include "app/jobs/PhotoSelectionCommands.h"
#include "common/Preferences.h"
#include "common/StringTable.h"
#include "common/WorkFolders.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "platform/system/Registry.h"
#include "support/ShortTempDir.h"
#include "support/StandardRegistry.h"
#include "support/UserServiceDoubles.h"

#include <QAction>
#include <QMenu>
#include <QComboBox>
#include <QRadioButton>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace apptest {

using fltest::RecordedMessages;
using fltest::ScriptedQuestions;

inline constexpr int kCommandOpenJob = 32777;
inline constexpr int kCommandSave = 32778;
inline constexpr int kCommandNewJob = 32779;
inline constexpr int kCommandAbout = 57664;
inline constexpr int kCommandFirstRecentJob = 57616;

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // On a disk (the new-job dialog refuses a folder held in memory) and
        // short wherever the checkout lies: the dialog counts a job folder's
        // characters.
        dir_ = std::make_unique<ShortTempDir>();
        ASSERT_TRUE(dir_->isValid());
        ASSERT_EQ(dir_->Unusable(), "");
        // The one-copy lock's folder in the system's short temporary folder:
        // its socket's path must fit the 107 bytes a local socket can name.
        run_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(run_->isValid());
        platform::Registry::OpenDefault(dir_->filePath(QStringLiteral("settings/user.json")),
                                        dir_->filePath(QStringLiteral("settings/machine.json")));
        ASSERT_TRUE(SetWorkFolder(Path("work")));
        ResetWorkFolderCache();
        // No start dialog, which would wait for the user.
        ASSERT_TRUE(SetDisplaySplash(0));
        // Nor a photo selection window after every new job: a test that goes
        // through the photo step registers a runner of its own. The menu
        // command still opens the window.
        PhotoSelectionCommands::SetPhotoStepOpensWindow(false);
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Jobs())));
    }

    void TearDown() override
    {
        Quit();
        PhotoSelectionCommands::SetPhotoStepOpensWindow(true);
        ResetWorkFolderCache();
        // Before the folder goes: a later case's settings would make it
        // again in the temporary folder.
        fltest::ReopenStandardRegistry();
        // By bytes: QTemporaryDir cannot remove a name that is not UTF-8,
        // which the tests of odd names make.
        std::error_code ignored;
        std::filesystem::remove_all(dir_->path().toStdString(), ignored);
        run_.reset();
    }

    std::string Path(const char* relative) const { return dir_->filePath(QString::fromUtf8(relative)).toStdString(); }
    // Where the program keeps its one-copy lock and socket.
    std::string RunFolder() const { return run_->path().toStdString(); }
    std::string Jobs() const { return Path("Jobs"); }
    std::string JobFolder(const std::string& name) const { return Jobs() + "/" + name + ".JOB"; }
    std::string JobFile(const std::string& name) const { return JobFolder(name) + "/" + name + ".JOF"; }

    // Starts the program as main() does; false when start-up ended it.
    bool Start(const QStringList& arguments = {})
    {
        Quit();
        app_ = std::make_unique<CFolimoApp>();
        app_->SetInstanceFolder(QString::fromStdString(RunFolder()));
        return app_->InitInstance(arguments);
    }

    void Quit()
    {
        if (!app_)
            return;
        app_->ExitInstance();
        app_.reset();
    }

    CMainFrame* Frame() const { return app_ ? app_->GetMainFrame() : nullptr; }
    CFolimoView* View() const { return Frame() ? Frame()->GetEditView() : nullptr; }
    // The main window's command classes while the program runs.
    MainWindowCommands* Commands() const { return app_ ? app_->GetCommands() : nullptr; }
    JobCommands* JobMenu() const { return Commands() ? &Commands()->Jobs() : nullptr; }
    // Chooses the menu item of the command, as the user would: opening its
    // menu refreshes that menu's items. False when the menu has no such
    // item or shows it disabled.
    bool ChooseMenuItem(int id) const
    {
        QAction* action = FindMenuItem(*Frame()->menuBar(), id);
        if (!action)
            return false;
        OpenMenuOf(*action);
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

    // The top-level menu of the item announces that it opens.
    static void OpenMenuOf(const QAction& action)
    {
        QMenu* top = nullptr;
        for (QObject* at = action.parent(); at; at = at->parent()) {
            if (auto* menu = qobject_cast<QMenu*>(at))
                top = menu;
        }
        if (top)
            emit top->aboutToShow();
    }

    // The user fills the next new-job dialog with an A4 job of `pages`
    // pages in `folder` (the test's job folder when empty), and answers the
    // page set-up with it.
    void AnswerNewJob(const QString& name, bool portrait, int pages, const std::string& folder = {})
    {
        const std::string in = folder.empty() ? Jobs() : folder;
        JobMenu()->SetNewJobDialogRunner([in, name, portrait, pages](CFLDlgCreateNewJob& dialog) {
            dialog.SetJobName(name);
            dialog.SetFolder(QString::fromStdString(in));
            dialog.SetPageSetupRunner([portrait, pages](CFLDlgFreeMount& setup) {
                return AnswerPageSetup(setup, "A4", portrait, pages);
            });
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
    }

    // File > new job: a lying A4 job of `pages` pages, saved at once in
    // `folder`.
    void SaveNewJob(const QString& name, const std::string& folder, int pages)
    {
        std::filesystem::create_directories(folder);
        AnswerNewJob(name, false, pages, folder);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        const std::string job = name.toStdString();
        ASSERT_TRUE(std::filesystem::is_regular_file(folder + "/" + job + ".JOB/" + job + ".JOF"));
    }

    // The next Save as dialog saves as `name` in `folder`, made when missing.
    void AnswerSaveAs(const std::string& folder, const QString& name)
    {
        JobMenu()->SetSaveAsDialogRunner([folder, name](CFLDlgSaveAsJob& dialog) {
            dialog.SetFolderProbe([](const QString&) { return true; });
            std::filesystem::create_directories(folder);
            dialog.setDirectory(QString::fromStdString(folder));
            dialog.selectFile(name);
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
    }

    // Bestand > Opslaan als sjabloon: the open job saved as the set template
    // `name` in the template store `store`.
    void SaveAsSetTemplate(const QString& name, const std::string& store)
    {
        std::filesystem::create_directories(store);
        JobMenu()->SetSaveAsDialogRunner([store, name](CFLDlgSaveAsJob& dialog) {
            if (auto* asTemplate = dynamic_cast<CFLDlgSaveAsTemplate*>(&dialog))
                asTemplate->SetConvertMode(CFLDlgSaveAsTemplate::kSetTemplate);
            dialog.SetFolderProbe([](const QString&) { return true; });
            dialog.setDirectory(QString::fromStdString(store));
            dialog.selectFile(name);
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
        ASSERT_TRUE(ChooseMenuItem(::kCommandSaveAsTemplate));
        const std::string file = name.toStdString();
        ASSERT_TRUE(std::filesystem::is_regular_file(store + "/" + file + ".STF/" + file + ".TOF"));
    }

    static bool AnswerPageSetup(CFLDlgFreeMount& setup, const char* paper, bool portrait, int pages)
    {
        return AnswerPageSetupAsUser(setup, paper, portrait, pages);
    }

    // The running program's controller, from its job session; NULL while
    // the program does not run.
    static CFLJobController* Controller()
    {
        CFolimoApp* app = CFolimoApp::Current();
        JobSession* session = app ? app->Session() : nullptr;
        return session ? &session->Controller() : nullptr;
    }
    static CFLAttrJob* OpenJob()
    {
        const CFLJobController* controller = Controller();
        return controller ? controller->GetAttrJob() : nullptr;
    }

    // Writes the machine settings (read-only to the program) and reopens.
    void WriteMachineDword(const std::string& key, const std::string& name, std::uint32_t value)
    {
        WriteMachine([&](platform::Registry& writer) {
            return writer.SetDword(platform::RegHive::User, key, name, value);
        });
    }
    void WriteMachineString(const std::string& key, const std::string& name, const std::string& value)
    {
        WriteMachine([&](platform::Registry& writer) {
            return writer.SetString(platform::RegHive::User, key, name, value);
        });
    }
    void WriteMachine(const std::function<bool(platform::Registry&)>& write)
    {
        const QString machine = dir_->filePath(QStringLiteral("settings/machine.json"));
        {
            platform::Registry writer(machine, QString());
            ASSERT_TRUE(write(writer));
        }
        platform::Registry::OpenDefault(dir_->filePath(QStringLiteral("settings/user.json")), machine);
    }

    void WriteMachineString(const std::string& name, const std::string& value)
    {
        const QString machine = dir_->filePath(QStringLiteral("settings/machine.json"));
        {
            platform::Registry writer(machine, QString());
            ASSERT_TRUE(writer.SetString(platform::RegHive::User, "SOFTWARE\\Orbeck\\Orbeck Folimo", name, value));
        }
        platform::Registry::OpenDefault(dir_->filePath(QStringLiteral("settings/user.json")), machine);
    }

    std::unique_ptr<ShortTempDir> dir_;
    std::unique_ptr<QTemporaryDir> run_;
    ProgramServices services_;
    RecordedMessages messages_;
    ScriptedQuestions questions_;
    std::unique_ptr<CFolimoApp> app_;
};

}  // namespace apptest
