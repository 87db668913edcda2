// The pages of a stored job in the viewer library, as the job and template
// lists show them: a viewer that plays the library's part from a thread of
// its own asks for the page thumbnails.

#include "common/StringTable.h"
#include "library/selection/JobPagesViewerRequests.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "support/ScriptedViewer.h"
#include "support/UserServiceDoubles.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

QSize SizeOf(FLVIEWER_SLOT slot)
{
    return slot > FLVS_QUIET ? reinterpret_cast<const QImage*>(slot)->size() : QSize();
}

}  // namespace

// A job "Reis" of four pages: a page with its thumbnail, one whose
// thumbnail is missing, one whose stored path climbs out of the job (the
// record refuses it), and one whose folder is a link out of the job.
class JobPagesViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        const fs::path root = dir_.path().toStdString();
        ASSERT_TRUE(job_.SetFolderAndName(root.string().c_str(), "Reis"));
        const fs::path folder = root / "Reis.JOB";
        fs::create_directories(folder / "Page1.JPF");
        fs::create_directories(root / "elsewhere");
        QImage thumbnail(30, 20, QImage::Format_RGB32);
        thumbnail.fill(Qt::darkGreen);
        ASSERT_TRUE(thumbnail.save(QString::fromStdString((folder / "Page1.JPF" / "thumb.jpg").string())));
        ASSERT_TRUE(thumbnail.save(QString::fromStdString((root / "elsewhere" / "thumb.jpg").string())));
        ASSERT_TRUE(thumbnail.save(QString::fromStdString((root / "outside.jpg").string())));
        fs::create_directory_symlink(root / "elsewhere", folder / "Link.JPF");
        for (const char* stored : {"Page1.JPF\\thumb.jpg", "Page2.JPF\\thumb.jpg", "..\\outside.jpg",
                                   "Link.JPF\\thumb.jpg"}) {
            CFLAttrPage page;
            page.SetThumbFilePath(stored);
            ASSERT_NE(job_.AddPage(page, -1), nullptr);
        }
    }

    void TearDown() override { ViewerLibrary::SetMaker({}); }

    QTemporaryDir dir_;
    CFLAttrJob job_;
    fltest::RecordedMessages messages_;
};

TEST_F(JobPagesViewerTest, ThePagesThumbnailsComeFromInsideTheJobOnly)
{
    FLVIEWER_PARAM seen{};
    std::string title;
    std::vector<int> handled;
    std::vector<QSize> sizes;
    std::vector<int> outside;
    ViewerLibrary::SetMaker([&] {
        return std::make_unique<ScriptedViewer>([&](std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param) {
            seen = param;
            title = param.pszTitle;
            for (int i = 0; i < static_cast<int>(records.size()); ++i) {
                FLVIEWER_ITEM& record = records[static_cast<std::size_t>(i)];
                handled.push_back(AskViewerHost(param, i, FLVR_THUMB, &record.pThumb));
                sizes.push_back(SizeOf(record.pThumb));
                FLVIEWER_SLOT copy = record.pThumb;
                AskViewerHost(param, i, FLVR_CLOSETHUMB, &copy);
                // The full picture of page 1 is never handed back.
                handled.push_back(AskViewerHost(param, i, FLVR_FULL, &record.pFull));
            }
            for (const int index : {-1, static_cast<int>(records.size())}) {
                FLVIEWER_SLOT slot = 0;
                outside.push_back(AskViewerHost(param, index, FLVR_THUMB, &slot));
            }
            FLVIEWER_SLOT slot = 0;
            outside.push_back(AskViewerHost(param, 0, FLVR_RELEASEFULL, &slot));
        }, ScriptedViewer::Caller::kOwnThread);
    });
    QWidget owner;
    RunJobPagesViewer(job_, FLVK_JOBS, "Reis", &owner);
    EXPECT_EQ(seen.wKind, FLVK_JOBS);
    EXPECT_EQ(seen.wFlags, 0x0E);
    EXPECT_EQ(seen.bSlideShow, 0);
    EXPECT_EQ(title, "Reis");
    EXPECT_EQ(handled, std::vector<int>(8, 1));
    EXPECT_EQ(sizes, (std::vector<QSize>{QSize(30, 20), QSize(), QSize(), QSize()}));
    EXPECT_EQ(outside, std::vector<int>(3, 0));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(JobPagesViewerTest, AMissingLibraryIsReported)
{
    const std::string missing = (fs::path(dir_.path().toStdString()) / "none" / "libFLViewer.so").string();
    ViewerLibrary::SetMaker([missing] { return std::make_unique<ViewerLibrary>(QString::fromStdString(missing)); });
    RunJobPagesViewer(job_, FLVK_TEMPLATES, "Sjabloon", nullptr);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown.front().startsWith(LoadString(20096)));
    EXPECT_TRUE(messages_.shown.front().contains(QStringLiteral("libFLViewer.so")));
}
