#include "AppFixture.h"

#include "app/CFLDlgPageList.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/thumbnails/ThumbnailCellBuilder.h"
#include "library/thumbnails/ThumbnailScheduler.h"
#include "model/CFLJobController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <mutex>

namespace apptest {
namespace {

constexpr int kCommandDeletePage = 32806;
constexpr int kCommandCopyPage = 32807;
constexpr int kCommandNextPage = 32839;
constexpr int kCommandPreviousPage = 32840;

class PageListTest : public AppFixture {
protected:
    void StartWithPages(int pages)
    {
        ASSERT_TRUE(Start());
        AnswerNewJob(QStringLiteral("Album"), true, pages);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        ASSERT_NE(OpenJob(), nullptr);
        ASSERT_NE(List(), nullptr);
        ASSERT_TRUE(List()->ReloadPages());
    }
    CFLDlgPageList* List() const { return qobject_cast<CFLDlgPageList*>(Frame()->GetPageList()); }
    static CFLJobController* Controller() { return CFLJobController::GetExistingInstance(); }
    int ImagesOnDisk() const
    {
        return static_cast<int>(QDir(QString::fromStdString(Path("work/TempPL"))).entryList(QDir::Files).size());
    }
    std::mutex builtLock_;
    std::vector<int> built_;
    ThumbnailScheduler scheduler_{1};

    bool WaitForImages(int count) const
    {
        return QTest::qWaitFor([&] { return ImagesOnDisk() == count; }, 20000);
    }
};

TEST_F(PageListTest, ARebuildNamesOnePicturePerPageAndMakesThemAfterwards)
{
    StartWithPages(5);
    EXPECT_EQ(List()->GetItemCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(List()->GetPageImagePath(i).endsWith(QStringLiteral("/TempPL/%1.jpg").arg(i)));
    // The rebuild itself writes nothing; the loader and the event loop make
    // the pictures.
    EXPECT_EQ(ImagesOnDisk(), 0);
    EXPECT_TRUE(WaitForImages(5));
    EXPECT_EQ(List()->GetSelectedPage(), 0);
}

TEST_F(PageListTest, TheVisiblePicturesAreMadeFirst)
{
    ASSERT_TRUE(Start());
    AnswerNewJob(QStringLiteral("Album"), true, 30);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    // Members, so they outlive the program that TearDown ends.
    auto& scheduler = scheduler_;
    auto& lock = builtLock_;
    auto& built = built_;
    CFLThumbsListCtrl* strip = List()->GetList();
    strip->SetThumbnailScheduler(&scheduler);
    strip->SetCellBuilder([&](const ThumbnailSource& source) {
        const std::lock_guard<std::mutex> hold(lock);
        built.push_back(QFileInfo(QString::fromStdString(source.path)).baseName().toInt());
        return ThumbnailCellBuilder::Build(source);
    });
    ASSERT_TRUE(Controller()->SelectPage(25));
    ASSERT_TRUE(List()->ReloadPages());
    int first = -1;
    int last = -1;
    ASSERT_GT(strip->GetVisibleRange(30, &first, &last), 0);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->GetFileCount() == 30 && scheduler.Outstanding(strip) == 0; },
                                20000));
    const std::lock_guard<std::mutex> hold(lock);
    ASSERT_FALSE(built.empty());
    EXPECT_GE(built.front(), first);
    EXPECT_LE(built.front(), last);
}

TEST_F(PageListTest, EnsurePageImagesMakesEveryMissingPictureAtOnce)
{
    StartWithPages(3);
    List()->EnsurePageImages();
    EXPECT_EQ(ImagesOnDisk(), 3);
    const QImage picture(List()->GetPageImagePath(2));
    EXPECT_LE(picture.width(), 160);
    EXPECT_LE(picture.height(), 120);
}

TEST_F(PageListTest, WithoutWorkFolderTheRebuildRefusesAndDeletesNothing)
{
    StartWithPages(2);
    ASSERT_TRUE(WaitForImages(2));
    // An empty folder would make the page-list folder "/TempPL".
    List()->SetWorkFolderSource([] { return std::string(); });
    EXPECT_FALSE(List()->ReloadPages());
    EXPECT_EQ(ImagesOnDisk(), 2);
    EXPECT_EQ(List()->GetItemCount(), 2);
}

TEST_F(PageListTest, NextAndPreviousFollowThePagePosition)
{
    StartWithPages(3);
    struct Row {
        int page;
        bool next;
        bool previous;
    };
    for (const Row row : {Row{0, true, false}, Row{1, true, true}, Row{2, false, true}}) {
        ASSERT_TRUE(Controller()->SelectPage(static_cast<short>(row.page)));
        Frame()->RefreshCommandStates();
        EXPECT_EQ(Frame()->Commands().IsEnabled(kCommandNextPage), row.next) << row.page;
        EXPECT_EQ(Frame()->Commands().IsEnabled(kCommandPreviousPage), row.previous) << row.page;
    }
    ASSERT_TRUE(Controller()->SelectPage(0));
    ASSERT_TRUE(Frame()->Commands().Run(kCommandNextPage));
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 1);
    EXPECT_EQ(List()->GetSelectedPage(), 1);
    ASSERT_TRUE(Frame()->Commands().Run(kCommandPreviousPage));
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 0);
}

TEST_F(PageListTest, DeletingTheLastPageSelectsTheOneBeforeIt)
{
    StartWithPages(3);
    ASSERT_TRUE(Controller()->SelectPage(2));
    questions_.answers = {UserQuestions::kYes};
    ASSERT_TRUE(Frame()->Commands().Run(kCommandDeletePage));
    EXPECT_EQ(Controller()->GetPageCount(), 2);
    EXPECT_EQ(List()->GetItemCount(), 2);
    EXPECT_EQ(List()->GetSelectedPage(), 1);
}

TEST_F(PageListTest, DeleteAnsweredNoChangesNothing)
{
    StartWithPages(2);
    Controller()->SetModified(false);
    questions_.answers = {UserQuestions::kNo};
    Frame()->SetFromPageList(true);
    EXPECT_FALSE(Frame()->OnDeletePage());
    EXPECT_EQ(Controller()->GetPageCount(), 2);
    EXPECT_FALSE(Frame()->IsFromPageList());
}

TEST_F(PageListTest, TheOnlyPageCannotBeDeleted)
{
    StartWithPages(1);
    Frame()->RefreshCommandStates();
    EXPECT_FALSE(Frame()->Commands().IsEnabled(kCommandDeletePage));
    EXPECT_FALSE(List()->CanDeletePage());
    questions_.answers = {UserQuestions::kYes};
    EXPECT_FALSE(Frame()->OnDeletePage());
    EXPECT_EQ(Controller()->GetPageCount(), 1);
}

TEST_F(PageListTest, CopyFromTheListAppendsTheSelectedPageAndSwitchesToIt)
{
    StartWithPages(3);
    ASSERT_TRUE(Controller()->SelectPage(0));
    List()->SelectItem(1);
    Frame()->SetFromPageList(true);
    ASSERT_TRUE(Frame()->Commands().Run(kCommandCopyPage));
    EXPECT_EQ(Controller()->GetPageCount(), 4);
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 3);
    EXPECT_EQ(List()->GetItemCount(), 4);
    EXPECT_EQ(List()->GetSelectedPage(), 3);
    EXPECT_FALSE(Frame()->IsFromPageList());
}

TEST_F(PageListTest, ARefusedMoveKeepsTheCurrentPage)
{
    StartWithPages(3);
    ASSERT_TRUE(Controller()->SelectPage(1));
    emit List()->GetList()->FL_DragEndPageList(9, 0);
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 1);
    emit List()->GetList()->FL_DragEndPageList(3, 0);
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 2);
    EXPECT_EQ(List()->GetSelectedPage(), 2);
}

}  // namespace
}  // namespace apptest
