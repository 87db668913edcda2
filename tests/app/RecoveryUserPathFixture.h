#pragma once

#include "AppFixture.h"
#include "TestHome.h"

#include "common/StringTable.h"
#include "storage/JobFolderStaging.h"
#include "storage/KeptAlbumNames.h"

#include <QString>

#include <filesystem>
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
