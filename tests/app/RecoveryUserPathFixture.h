#pragma once

#include "AppFixture.h"
#include "TestHome.h"

#include "common/StringTable.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/selection/CFLFrmSelectJob.h"
#include "library/selection/CFLVwSelectJobList.h"
#include "storage/JobFolderStaging.h"
#include "storage/KeptAlbumNames.h"
#include "support/WhenWindowShows.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace apptest {

// The running editor over the user's job store in a home of the test's own,
// with what a crash around a job's save leaves made by hand beside a job,
// and the messages the user is shown.
class RecoveryUserPathFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        home_.emplace(Path("home"));
        store_ = TestHome::Documents() + "/Folimo2/Job";
        std::filesystem::create_directories(store_);
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        home_.reset();
    }

    std::string Folder(const std::string& name) const { return store_ + "/" + name + ".JOB"; }
    std::string File(const std::string& name) const { return Folder(name) + "/" + name + ".JOF"; }
    static std::string KeptOld(const std::string& job)
    {
        return KeptAlbumNames::PathFor(job, KeptAlbumNames::Kind::kOld, 1);
    }

    // The text of string `id` up to its first place for a path.
    static QString Opening(unsigned id) { return LoadString(id).section(QStringLiteral("%1"), 0, 0); }
    // The one message shown that begins as string `id`; empty when none.
    QString Shown(unsigned id) const
    {
        for (const QString& message : messages_.shown) {
            if (message.startsWith(Opening(id)))
                return message;
        }
        return {};
    }
    // Every message shown, for a failure to tell.
    std::string AllShown() const
    {
        std::string all;
        for (const QString& message : messages_.shown)
            all += message.toStdString() + "\n";
        return all;
    }

    // The user opens the job `name` with Bestand > Openen.
    void OpenFromMenu(const std::string& name)
    {
        ASSERT_TRUE(Start());
        const std::string file = File(name);
        JobMenu()->SetJobFileChooser([file](QWidget*) { return file; });
        ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    }

    // The row of the job called `name` in the window's list; -1 when none.
    static int RowOf(CFLFrmSelectJob& window, const QString& name)
    {
        CFLJobThumbList& list = *window.ListView()->GetListCtrl();
        for (int i = 0; i < list.Model().rowCount(); ++i) {
            if (list.Model().GetText(i, 0) == name)
                return i;
        }
        return -1;
    }

    // The user waits for the list to be filled and clicks the row of `name`.
    static void ClickRow(CFLFrmSelectJob& window, const QString& name)
    {
        CFLJobThumbList& list = *window.ListView()->GetListCtrl();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list.IsScanning() && RowOf(window, name) >= 0; }, 20000))
            << name.toStdString() << " is not listed";
        const QModelIndex index = list.Model().index(RowOf(window, name));
        list.scrollTo(index);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
        ASSERT_EQ(list.currentIndex().row(), index.row());
    }

    // When the job window shows over the job store, the user selects `name`
    // in its list and does `act`.
    static void WhenJobWindowShows(const QString& name, const std::function<void(CFLFrmSelectJob&)>& act, bool* ran)
    {
        WhenWindowShows<CFLFrmSelectJob>(
            [name, act](CFLFrmSelectJob& window) {
                ClickRow(window, name);
                act(window);
            },
            ran);
    }

    // Bestand > Openen: the job window, where the user selects `name` and
    // does `act`; the window is closed after it unless `act` ended it.
    void InJobWindow(const std::string& name, const std::function<void(CFLFrmSelectJob&)>& act)
    {
        bool ran = false;
        WhenJobWindowShows(QString::fromStdString(name), act, &ran);
        ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
        EXPECT_TRUE(ran);
    }

    // Bestand > Openen, the row of `name`, OK.
    void OpenInJobWindow(const std::string& name)
    {
        InJobWindow(name, [](CFLFrmSelectJob& window) { window.ListView()->OkButton()->click(); });
    }

    // The command from the list's context menu, for the selected row.
    static void FromContextMenu(CFLFrmSelectJob& window, int command)
    {
        window.SetMenuRunner([command](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* action : menu.actions()) {
                if (action->data().toInt() == command && action->isEnabled())
                    return action;
            }
            ADD_FAILURE() << "command " << command << " is not offered";
            return nullptr;
        });
        window.ShowContextMenu(QCursor::pos());
        window.SetMenuRunner({});
    }

    // Where an entry of that name lies in the user's trash.
    static std::string InTrash(const std::string& name)
    {
        return qEnvironmentVariable("XDG_DATA_HOME").toStdString() + "/Trash/files/" + name;
    }

    // The job `name` saved with `pages` pages, the program ended.
    void SaveJobAndQuit(const std::string& name, int pages)
    {
        ASSERT_TRUE(Start());
        SaveNewJob(QString::fromStdString(name), store_, pages);
        Quit();
    }

    std::string store_;

private:
    std::optional<TestHome> home_;
};

}  // namespace apptest
