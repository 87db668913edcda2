#include "AppFixture.h"
#include "workers/InputWhileBusy.h"

#include "common/BusyScope.h"
#include "common/UserQuestions.h"
#include "library/selection/TemplateChoice.h"
#include "library/selection/TemplateSelection.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "model/items/CFLItemImage.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/ItemArray.h"
#include "storage/CFLWinJobMgr.h"
#include "storage/previous/PreviousVersionSettings.h"

#include "support/CraftedInputs.h"
#include "support/FileBytes.h"

#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace apptest {
namespace {

namespace fs = std::filesystem;
using namespace crafted::previous;

// A page file that is a pipe: whoever reads it waits until a writer has
// opened it and gone, and then finds it empty. Open only succeeds for the
// writer once a reader waits, so opening it tells that the reader has come.
class PageGate {
public:
    explicit PageGate(std::string path) : path_(std::move(path)) {}
    ~PageGate()
    {
        stop_ = true;
        if (watchdog_.joinable())
            watchdog_.join();
    }

    bool Make() { return mkfifo(path_.c_str(), 0600) == 0; }
    // Lets the waiting reader go; false while none waits.
    bool TryOpen()
    {
        if (opened_)
            return true;
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        ::close(fd);
        opened_ = true;
        return true;
    }
    // A reader still waiting after a long while (the work ran where no
    // timer could fire) is let go from here, so the test ends and fails.
    void WatchForAWhile()
    {
        watchdog_ = std::thread([this] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!stop_ && !opened_ && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            while (!stop_ && !opened_) {
                TryOpen();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    bool Opened() const { return opened_; }

private:
    std::string path_;
    std::atomic<bool> opened_{false};
    std::atomic<bool> stop_{false};
    std::thread watchdog_;
};

// A new job from a template of the previous version, through File > New
// and the new-job dialog: its pages are converted on a worker while the
// interface keeps running.
class PreviousTemplateConversionUserPathTest : public AppFixture {
protected:
    void TearDown() override
    {
        SetTemplateSelectionRunner({});
        AppFixture::TearDown();
    }

    std::string TemplateFolder(const std::string& entry) const
    {
        return Path("old") + "/" + entry.substr(0, 1) + "/" + entry.substr(1, 2) + "/" + entry;
    }

    // An A4 frame of our format with two windows.
    static QByteArray FrameBlock()
    {
        return ImageBlock(60 * 5, 84 * 5, DnfFrame(60, 84, {QRect(5, 5, 20, 30), QRect(35, 40, 20, 30)}));
    }

    // The previous version's template of three A4 pages, each with a frame,
    // is what File > New makes the job "Oud" from; the second page's file
    // is the gate, which lets the conversion read it once opened.
    void ChooseGatedTemplate()
    {
        const QString machine = dir_->filePath(QStringLiteral("settings/machine.json"));
        {
            platform::Registry writer(machine, QString());
            ASSERT_TRUE(
                writer.SetString(platform::RegHive::User, kPreviousVersionKey, "TEMPLATE_FOLDER", Path("old")));
        }
        platform::Registry::OpenDefault(dir_->filePath(QStringLiteral("settings/user.json")), machine);

        const std::string entry = "P19A";
        const std::string folder = TemplateFolder(entry);
        JobFileContents contents;
        contents.layout = {19, 0, 1, 1, 0, 0, 2100, 2970};
        contents.pages = {QStringLiteral("PAGE1.FLD"), QStringLiteral("PAGE2.FLD"), QStringLiteral("PAGE3.FLD")};
        ASSERT_TRUE(
            testfiles::WriteFile(folder + "/FOLIMO.JOF", crafted::previous::JobFile(contents).bytes.toStdString()));
        for (const char* page : {"/PAGE1.FLD", "/PAGE3.FLD"})
            ASSERT_TRUE(testfiles::WriteFile(folder + page, PageFile({FrameItem(FrameBlock())}).bytes.toStdString()));
        gate_ = std::make_unique<PageGate>(folder + "/PAGE2.FLD");
        ASSERT_TRUE(gate_->Make());

        SetTemplateSelectionRunner([entry](QWidget*, TemplateChoice* choice) {
            choice->oldVersion = 1;
            choice->name = entry;
            return 1;
        });
        JobMenu()->SetNewJobDialogRunner([this](CFLDlgCreateNewJob& dialog) {
            dialog.SetJobType(CFLDlgCreateNewJob::kJobSetTemplate);
            dialog.SetJobName(QStringLiteral("Oud"));
            dialog.SetFolder(QString::fromStdString(Jobs()));
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
    }

    // Frame paths of the open job's pages, empty for a page without one.
    static std::vector<std::string> LayoutFramePaths()
    {
        std::vector<std::string> paths;
        for (int i = 0; i < OpenJob()->GetPageCount(); ++i) {
            CFLAbstractTracker* tracker = nullptr;
            CFLAbstractItem* item = nullptr;
            if (OpenJob()->GetPage(i)->GetLayoutFrame(&tracker) != kCmdOk || tracker->GetItem(&item) != kCmdOk) {
                paths.emplace_back();
                continue;
            }
            auto* image = dynamic_cast<CFLItemImage*>(item);
            paths.emplace_back(image && image->GetFilePath() ? image->GetFilePath() : "");
        }
        return paths;
    }

    // How many items each page of the open job holds.
    static std::vector<std::size_t> ItemCounts()
    {
        std::vector<std::size_t> counts;
        for (int i = 0; i < OpenJob()->GetPageCount(); ++i) {
            ItemArray* items = nullptr;
            counts.push_back(OpenJob()->GetPage(i)->GetCurrentItemArray(&items) == 1 ? items->size() : 0);
        }
        return counts;
    }

    std::unique_ptr<PageGate> gate_;
};

TEST_F(PreviousTemplateConversionUserPathTest, ThePagesAreConvertedWhileTheInterfaceRunsAndTheJobIsSaved)
{
    ASSERT_TRUE(Start());
    ASSERT_NO_FATAL_FAILURE(ChooseGatedTemplate());
    PageGate& gate = *gate_;

    // A pane's timer fires all along; while the program is busy it tries a
    // command, and lets the conversion read the gated page once it waits.
    QTimer pane;
    int ticksWhileBusy = 0;
    int started = 0;
    bool gateOpenedWhileBusy = false;
    QObject::connect(&pane, &QTimer::timeout, [&] {
        if (!BusyScope::IsBusy())
            return;
        ++ticksWhileBusy;
        if (Frame()->Commands().Run(kCommandSave))
            ++started;
        if (!gate.Opened() && gate.TryOpen())
            gateOpenedWhileBusy = true;
    });
    pane.start(0);
    gate.WatchForAWhile();
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    pane.stop();

    EXPECT_TRUE(gateOpenedWhileBusy) << "the interface ran while the conversion read the pages";
    EXPECT_GT(ticksWhileBusy, 0);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(BusyScope::IsBusy());
    EXPECT_TRUE(Frame()->isEnabled());
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Oud");
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 0);
    std::vector<std::string> frames = LayoutFramePaths();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_FALSE(frames[0].empty());
    EXPECT_TRUE(frames[1].empty()) << "the gated page read as empty";
    EXPECT_FALSE(frames[2].empty());
    EXPECT_TRUE(fs::is_regular_file(JobFile("Oud")));

    // Saved and opened again from the disk, the frames lie in the job.
    questions_.answers = {UserQuestions::kOk};
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    CFLWinJobMgr* jobMgr = app_->GetDocument()->GetJobMgr();
    ASSERT_EQ(jobMgr->CloseJob(Controller(), true, true), kJobMgrOk);
    ASSERT_EQ(jobMgr->OpenJob(Controller(), JobFile("Oud").c_str(), false), kJobMgrOk);
    frames = LayoutFramePaths();
    ASSERT_EQ(frames.size(), 3u);
    for (const int page : {0, 2}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(frames[page].rfind(JobFolder("Oud"), 0), 0u) << frames[page];
        EXPECT_TRUE(fs::is_regular_file(frames[page]));
    }
    EXPECT_TRUE(frames[1].empty());
}

// While the pages are converted on the worker, the user drags across the
// page with the rectangle tool, presses Delete and the photo palette
// refreshes its marks: the job gets the template's pages, whole, and
// nothing of the input.
TEST_F(PreviousTemplateConversionUserPathTest, InputDuringTheConversionChangesNothingAndThePagesAreWhole)
{
    ASSERT_TRUE(Start());
    ASSERT_NO_FATAL_FAILURE(ChooseGatedTemplate());
    View()->SetEditMode(kModeRectangle);

    InputWhileBusy user(*Frame(), QPoint(60, 60), QPoint(260, 300));
    user.Also([this] { gate_->TryOpen(); });
    user.Start();
    gate_->WatchForAWhile();
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    user.Stop();

    EXPECT_TRUE(gate_->Opened());
    EXPECT_GT(user.Tried(), 0);
    EXPECT_FALSE(BusyScope::IsBusy());
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Oud");
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 0);
    const std::vector<std::string> frames = LayoutFramePaths();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_FALSE(frames[0].empty());
    EXPECT_TRUE(frames[1].empty());
    EXPECT_FALSE(frames[2].empty());
    // Each frame with its two windows, as the template has them: no
    // rectangle drawn and nothing deleted.
    EXPECT_EQ(ItemCounts(), (std::vector<std::size_t>{3, 0, 3}));
}

}  // namespace
}  // namespace apptest
