// A program killed while it imports a photo or commits photos inside a job
// save: the job opens again with the photos of its last save, every source
// is still where the user had it, and the job folder holds no partial file.

#include "library/database/CFLFolderTreeDB.h"

#include "../storage/JobMgrFixture.h"
#include "library/database/CFLImageFileLocator.h"
#include "platform/images/ImageFileWriters.h"
#include "support/FileBytes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace jobmgrtest {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Die() { std::raise(SIGKILL); std::_Exit(1); }

// Watches the store folders of a working copy from a thread of its own and
// kills the process at the n-th file event there (a file made, renamed into
// place or closed after writing), while the import goes on.
class DyingWatch {
public:
    DyingWatch(const fs::path& contents, int dieAt)
        : descriptor_(inotify_init1(0))
    {
        for (const char* folder : {"Thumbnails", "EditThumbnails", "Originals"}) {
            fs::create_directories(contents / folder);
            inotify_add_watch(descriptor_, (contents / folder).c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
        }
        std::thread([descriptor = descriptor_, dieAt] {
            alignas(inotify_event) char buffer[4096];
            int seen = 0;
            for (;;) {
                const ssize_t length = read(descriptor, buffer, sizeof buffer);
                for (ssize_t at = 0; at < length;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    if (++seen == dieAt)
                        Die();
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
        }).detach();
    }

private:
    int descriptor_;
};

// Every file below the folder by its path relative to it, with its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = testfiles::ReadFile(entry.path());
    }
    return files;
}

class PhotoCrashTest : public JobMgrFixture {
protected:
    void SetUp() override
    {
        // The job manager takes the database registered when it is made.
        database_.SetFileLocator(&locator_);
        JobImageDatabase::Register(&database_);
        JobMgrFixture::SetUp();
    }

    std::string Photo(const std::string& name)
    {
        const std::string path = root_ + "/photos/" + name;
        fs::create_directories(root_ + "/photos");
        // Small enough that Qt scales it on the calling thread: a forked
        // child has no worker threads.
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        EXPECT_TRUE(platform::WriteJpegFile(path, image, 95, {}));
        return path;
    }

    // Runs `work` in a child process that must die by SIGKILL.
    static void RunUntilKilled(const std::function<void()>& work)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            work();
            std::_Exit(3);  // the hook was never reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }

    // Imports with a watch that kills the process at the n-th file event,
    // and waits for it.
    void ImportWatched(const std::string& source, int dieAt)
    {
        const DyingWatch watch(database_.GetWorkImageContentsFolder(), dieAt);
        database_.ImportImage(source, 0, true);
        std::this_thread::sleep_for(std::chrono::seconds(10));
    }

    CFLFolderTreeDB database_;
    CFLImageFileLocator locator_{&database_};
};

TEST_F(PhotoCrashTest, AKilledImportOrCommitLeavesTheLastSave)
{
    MakeEmptyJob("Zomer", 1);
    const std::string saved = Photo("eerste.jpg");
    ASSERT_NE(database_.ImportImage(saved, 0, true), nullptr);
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    ASSERT_FALSE(fs::exists(saved)) << "the save landed";
    const std::map<std::string, std::string> before = FolderFiles(JobFolder("Zomer"));
    ASSERT_EQ(before.count("ImageContents/Originals/eerste.jpg"), 1u);

    const std::string second = Photo("tweede.jpg");
    const std::string third = Photo("derde.jpg");
    const struct {
        const char* step;
        std::function<void()> work;
    } rows[] = {
        {"import, thumbnail begun", [&] { ImportWatched(second, 1); }},
        {"import, thumbnail written", [&] { ImportWatched(second, 2); }},
        {"import, edit thumbnail written", [&] { ImportWatched(second, 4); }},
        {"import, original begun", [&] { ImportWatched(second, 5); }},
        {"import, record added", [&] { database_.ImportImage(second, 0, true); Die(); }},
        {"commit, before the first photo", [&] {
             database_.ImportImage(second, 0, true);
             database_.ImportImage(third, 0, true);
             owner_.progress.onPump = [] { Die(); };
             mgr_->SaveJob(controller_, kJobSaveJob, &owner_);
         }},
        {"commit, between the photos", [&] {
             database_.ImportImage(second, 0, true);
             database_.ImportImage(third, 0, true);
             int pumps = 0;
             owner_.progress.onPump = [&] {
                 if (++pumps == 3)
                     Die();
             };
             mgr_->SaveJob(controller_, kJobSaveJob, &owner_);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        RunUntilKilled(row.work);
        EXPECT_EQ(FolderFiles(JobFolder("Zomer")), before);
        EXPECT_TRUE(fs::exists(second));
        EXPECT_TRUE(fs::exists(third));
        ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
        ASSERT_EQ(database_.GetImageCount(0), 1);
        EXPECT_EQ(database_.GetImageInfo(0, 0)->displayName, "eerste.jpg");
        EXPECT_TRUE(fs::is_regular_file(database_.GetOriginalPath(0, 0)));
    }
}

}  // namespace
}  // namespace jobmgrtest
