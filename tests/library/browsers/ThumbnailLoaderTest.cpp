#include "library/browsers/CFLThumbsListCtrl.h"

#include "common/StringTable.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLFolderTreeDBController.h"
#include "library/database/CFLFolderTreeDBManagerForWin.h"
#include "library/database/CFLImageInfoDB.h"
#include "library/thumbnails/ThumbnailCellCache.h"
#include "library/thumbnails/ThumbnailScheduler.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"

#include "library/ImageStoreFixture.h"
#include "support/FourChannelJpeg.h"
#include "support/BuildGate.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 40;

// A colour told by the item's file, so a cell shows which fill it was built for.
QRgb ColourOf(const std::string& path)
{
    const std::size_t hash = std::hash<std::string>()(path);
    return qRgb(static_cast<int>(hash & 0x7F), static_cast<int>((hash >> 8) & 0x7F), 200);
}

// A slow builder the test holds and releases, recording the files it built.
class SlowBuilder : public BuildGate<std::string> {
public:
    QImage Build(const ThumbnailSource& source)
    {
        Pass(source.path);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        QImage cell(source.cellSize, source.cellSize, QImage::Format_ARGB32);
        cell.fill(ColourOf(source.path));
        return cell;
    }
};

// Records every cell the loader installs, and counts them where the test
// can read them after the list is gone.
class RecordingList : public CFLThumbsListCtrl {
public:
    explicit RecordingList(int* installs = nullptr) : installs_(installs) {}

    void OnThumbnailLoaded(int index, const char* pass, const QImage& cell, bool dimmed) override
    {
        installed.emplace_back(index, pass);
        if (installs_)
            ++*installs_;
        CFLThumbsListCtrl::OnThumbnailLoaded(index, pass, cell, dimmed);
    }

    std::vector<std::pair<int, std::string>> installed;

private:
    int* installs_;
};

std::string ClipName(const char* folder, int index)
{
    return std::string("/") + folder + "/clip" + std::to_string(index) + ".png";
}

int ItemOf(const std::string& path)
{
    return std::stoi(path.substr(path.rfind("clip") + 4));
}

}  // namespace

class ThumbnailLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { Prepare(list_); }

    void Prepare(CFLThumbsListCtrl& list)
    {
        list.SetThumbnailScheduler(&scheduler_);
        list.SetCellCache(&cache_);
        list.SetCellBuilder([this](const ThumbnailSource& source) { return gate_.Build(source); });
        list.SetListType(3);
        list.resize(300, 200);
    }

    // Clipart items from the folder's names, shown so the view lays them out.
    void Fill(CFLThumbsListCtrl& list, const char* folder, int count, bool start = true)
    {
        list.FileNames(0).clear();
        for (int i = 0; i < count; ++i)
            list.FileNames(0).append(QString::fromStdString(ClipName(folder, i)));
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.window()));
        list.ShowFileList(3, kCell, start);
        QApplication::processEvents();
    }

    bool AllBuilt(CFLThumbsListCtrl& list)
    {
        return (list.GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt) != 0;
    }

    std::pair<int, int> Visible(CFLThumbsListCtrl& list)
    {
        int first = -1;
        int last = -1;
        list.GetVisibleRange(list.Model().rowCount(), &first, &last);
        return {first, last};
    }

    QRgb CellColour(CFLThumbsListCtrl& list, int index)
    {
        const auto picture = list.Model().data(list.Model().index(index), Qt::DecorationRole).value<QPixmap>();
        return picture.toImage().pixel(kCell / 2, kCell / 2);
    }

    // Delivers what the workers posted and what the list's events set off:
    // the cells finished are posted before their jobs stop counting as
    // outstanding, and the list queues its jobs while it handles an event.
    static void Flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Waits until the list has no job queued or running, then flushes:
    // afterwards no cell is on its way to the list.
    bool Drain(CFLThumbsListCtrl& list)
    {
        if (!QTest::qWaitFor([&] { return scheduler_.Outstanding(&list) == 0; }, 20000))
            return false;
        Flush();
        return true;
    }

    // Declared before the lists: the workers outlive every list of a test.
    ThumbnailScheduler scheduler_{1};
    ThumbnailCellCache cache_;
    SlowBuilder gate_;
    RecordingList list_;
};

TEST_F(ThumbnailLoaderTest, VisibleItemsFinishFirstThenTheRestInItemOrder)
{
    Fill(list_, "clips", 300, false);
    list_.verticalScrollBar()->setValue(list_.verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    const auto [first, last] = Visible(list_);
    ASSERT_GT(first, 0);
    list_.StartLoader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return AllBuilt(list_); }, 20000));
    ASSERT_EQ(list_.installed.size(), 300u);
    const std::size_t visible = static_cast<std::size_t>(last - first + 1);
    for (std::size_t i = 0; i < list_.installed.size(); ++i) {
        const auto& [index, pass] = list_.installed[i];
        if (i < visible) {
            EXPECT_EQ(index, first + static_cast<int>(i));
            EXPECT_EQ(pass, "FAST");
        } else {
            EXPECT_TRUE(index < first || index > last) << index;
            EXPECT_EQ(pass, "IDLE");
        }
    }
    for (std::size_t i = visible + 1; i < list_.installed.size(); ++i)
        EXPECT_LT(list_.installed[i - 1].first, list_.installed[i].first);
    EXPECT_EQ(list_.GetLoaderFlags(),
              ThumbsLoaderFlags::kRunning | ThumbsLoaderFlags::kIdle | ThumbsLoaderFlags::kAllBuilt);
    EXPECT_EQ(CellColour(list_, 7), ColourOf(ClipName("clips", 7)));
}

TEST_F(ThumbnailLoaderTest, ScrollMidPassBuildsTheNewVisibleItemsNext)
{
    Fill(list_, "clips", 500, false);
    const auto [top, topLast] = Visible(list_);
    const std::size_t held = static_cast<std::size_t>(topLast - top + 1) + 10;
    gate_.HoldAfter(held);
    list_.StartLoader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate_.Entered() == static_cast<int>(held) + 1; }, 20000));
    list_.verticalScrollBar()->setValue(list_.verticalScrollBar()->maximum());
    QApplication::processEvents();
    const auto [first, last] = Visible(list_);
    ASSERT_GT(first, static_cast<int>(held) + 1);
    gate_.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return AllBuilt(list_); }, 20000));
    std::vector<int> order;
    for (const std::string& path : gate_.Built())
        order.push_back(ItemOf(path));
    ASSERT_EQ(order.size(), 500u);
    // The build held when the list scrolled ends first; then the bottom.
    std::size_t at = held + 1;
    for (int index = first; index <= last; ++index, ++at)
        EXPECT_EQ(order[at], index);
    // The pass goes on where it was, not from item 0.
    EXPECT_EQ(order[at], order[held] + 1);
}

TEST_F(ThumbnailLoaderTest, RefillMidBuildLandsNoCellOfTheOldItems)
{
    gate_.HoldAfter(3);
    Fill(list_, "old", 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate_.Entered() == 4; }, 20000));
    Fill(list_, "new", 50);
    gate_.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return AllBuilt(list_); }, 20000));
    ASSERT_TRUE(Drain(list_));
    for (int index = 0; index < 50; ++index)
        ASSERT_EQ(CellColour(list_, index), ColourOf(ClipName("new", index))) << index;
}

TEST_F(ThumbnailLoaderTest, ListDestroyedWithJobsRunningHearsNothing)
{
    int installs = 0;
    auto list = std::make_unique<RecordingList>(&installs);
    Prepare(*list);
    gate_.HoldAfter(2);
    Fill(*list, "clips", 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate_.Entered() == 3; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return installs == 2; }, 20000));
    QObject* gone = list.get();
    list.reset();
    gate_.Open();
    // The workers end after the build they hold; its cell then goes to the
    // orphans, landed by a posted call.
    scheduler_.Shutdown();
    Flush();
    EXPECT_EQ(gate_.Built().size(), 3u);
    EXPECT_EQ(installs, 2);
    EXPECT_EQ(scheduler_.Outstanding(gone), 0);
    EXPECT_EQ(cache_.Bytes(), 0);
}

TEST_F(ThumbnailLoaderTest, ListWithNothingVisibleIsNotWokenUntilItsSizeShowsItems)
{
    QWidget host;
    host.resize(300, 200);
    RecordingList list;
    Prepare(list);
    list.setParent(&host);
    list.setGeometry(0, 0, 0, 0);
    host.show();
    Fill(list, "clips", 40);
    // A job queued would count as outstanding until built, and as entered
    // from its build on.
    Flush();
    EXPECT_EQ(gate_.Entered(), 0);
    EXPECT_EQ(scheduler_.Outstanding(&list), 0);
    EXPECT_EQ(list.GetLoaderFlags(), ThumbsLoaderFlags::kRunning | ThumbsLoaderFlags::kIdle);
    list.resize(300, 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AllBuilt(list); }, 20000));
    EXPECT_EQ(gate_.Built().size(), 40u);
}

TEST_F(ThumbnailLoaderTest, AllBuiltListQueuesNothingOnScroll)
{
    Fill(list_, "clips", 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AllBuilt(list_); }, 20000));
    const std::size_t built = gate_.Built().size();
    list_.verticalScrollBar()->setValue(list_.verticalScrollBar()->maximum());
    list_.resize(320, 240);
    Flush();
    EXPECT_EQ(gate_.Entered(), static_cast<int>(built));
    EXPECT_EQ(scheduler_.Outstanding(&list_), 0);
    // A refill starts over.
    Fill(list_, "clips", 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AllBuilt(list_); }, 20000));
    EXPECT_EQ(gate_.Built().size(), built + 200);
}

TEST_F(ThumbnailLoaderTest, PauseTakesBackTheJobsWithoutWaitingAndStartGoesOn)
{
    gate_.HoldAfter(1);
    Fill(list_, "clips", 60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate_.Entered() == 2 && list_.installed.size() == 1; }, 20000));
    // The worker is held inside a build: the pause returns all the same.
    list_.StopLoading();
    EXPECT_EQ(list_.GetLoaderFlags() & ThumbsLoaderFlags::kPause, ThumbsLoaderFlags::kPause);
    EXPECT_EQ(scheduler_.Outstanding(&list_), 1);
    list_.QueueVisibleItems();
    EXPECT_EQ(scheduler_.Outstanding(&list_), 1);
    gate_.Open();
    ASSERT_TRUE(Drain(list_));
    // The cell built across the pause was dropped; the start builds it again.
    EXPECT_EQ(list_.installed.size(), 1u);
    list_.StartLoader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return AllBuilt(list_); }, 20000));
    EXPECT_EQ(list_.installed.size(), 60u);
}

TEST_F(ThumbnailLoaderTest, CellsBeyondTheBudgetAreEvictedOffScreenAndBuiltWhenSeenAgain)
{
    ThumbnailCellCache small(8 * kCell * kCell * 4);
    list_.SetCellCache(&small);
    Fill(list_, "clips", 300);
    const auto [first, last] = Visible(list_);
    ASSERT_GT(last - first + 1, 8);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return scheduler_.Outstanding(&list_) == 0 && (list_.GetLoaderFlags() & ThumbsLoaderFlags::kIdle);
    }, 20000));
    // The screenful stays although it alone is over the budget; nothing else does.
    for (int index = 0; index < 300; ++index) {
        const bool built = list_.Model().GetState(index) & ThumbsListModel::kStateBuilt;
        EXPECT_EQ(built, index >= first && index <= last) << index;
    }
    EXPECT_FALSE(AllBuilt(list_));
    EXPECT_EQ(CellColour(list_, first), ColourOf(ClipName("clips", first)));
    list_.verticalScrollBar()->setValue(list_.verticalScrollBar()->maximum());
    QApplication::processEvents();
    const auto [bottom, bottomLast] = Visible(list_);
    ASSERT_TRUE(Drain(list_));
    for (int index = bottom; index <= bottomLast; ++index)
        EXPECT_TRUE(list_.Model().GetState(index) & ThumbsListModel::kStateBuilt) << index;
    EXPECT_FALSE(list_.Model().GetState(first) & ThumbsListModel::kStateBuilt);
    // The small cache goes with the test; the list's end must not reach it.
    list_.StopLoader();
    list_.SetCellCache(&cache_);
}

// A photo group whose thumbnails are grey files of the job's database.
class ThumbnailLoaderGroupTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        QImage grey(60, 60, QImage::Format_RGB32);
        grey.fill(qRgb(200, 200, 200));
        fs::create_directories(committed_ / "Thumbnails");
        for (const char* name : {"a", "b", "c"}) {
            ASSERT_TRUE(grey.save(QString::fromStdString((committed_ / "Thumbnails" / (std::string(name) + ".jpg"))
                                                            .string())));
            ASSERT_NE(database_.GetImageListStore().Add(MakeRecord(name, name)), nullptr);
        }
        list_.SetThumbnailScheduler(&scheduler_);
        list_.SetCellCache(&cache_);
        list_.SetImageDatabase(&database_);
        list_.resize(300, 200);
        list_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
    }

    int Centre(int index)
    {
        const auto picture = list_.Model().data(list_.Model().index(index), Qt::DecorationRole).value<QPixmap>();
        return qRed(picture.toImage().pixel(kCell / 2, kCell / 2));
    }

    ThumbnailScheduler scheduler_{2};
    ThumbnailCellCache cache_;
    CFLThumbsListCtrl list_;
};

TEST_F(ThumbnailLoaderGroupTest, RefreshItemStatesDimsAPhotoInUseAndUndimsItWhenRemoved)
{
    database_.GetImageListStore().GetRecords()[2]->useCount = 1;
    ASSERT_TRUE(list_.ShowImageGroup(0, kCell, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list_.GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt; }, 20000));
    // Dimmed by the loader from its snapshot.
    EXPECT_TRUE(list_.Model().GetState(2) & ThumbsListModel::kStateDimmed);
    EXPECT_NEAR(Centre(2), 60, 3);
    EXPECT_NEAR(Centre(1), 200, 3);

    database_.GetImageListStore().GetRecords()[1]->useCount = 1;
    database_.GetImageListStore().GetRecords()[2]->useCount = 0;
    list_.RefreshItemStates();
    EXPECT_TRUE(list_.Model().GetState(1) & ThumbsListModel::kStateDimmed);
    EXPECT_FALSE(list_.Model().GetState(2) & ThumbsListModel::kStateDimmed);
    EXPECT_NEAR(Centre(1), 60, 3);
    EXPECT_NEAR(Centre(2), 200, 3);
}

// A photo folder shown as type 2: its thumbnails are built by the workers.
class ThumbnailLoaderFolderTest : public ThumbnailLoaderTest {
protected:
    static constexpr int kPhotos = 12;

    void SetUp() override
    {
        ThumbnailLoaderTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        photos_ = fs::path(dir_.path().toStdString()) / "Photos";
        fs::create_directories(photos_);
        for (int i = 0; i < kPhotos; ++i) {
            QImage photo(320, 240, QImage::Format_RGB32);
            photo.fill(qRgb(20 * i, 100, 250 - 20 * i));
            ASSERT_TRUE(photo.save(QString::fromStdString((photos_ / Name(i)).string()), "JPEG", 95));
        }
        PrepareFolderList(folderList_);
        Fill(list_, "clips", 1, false);
    }

    void PrepareFolderList(CFLThumbsListCtrl& list)
    {
        list.SetThumbnailScheduler(&scheduler_);
        list.SetCellCache(&cache_);
        list.SetFolderTreeDBManager(&manager_);
        list.SetListType(2);
        list.resize(300, 200);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    static std::string Name(int i) { return "IMG_" + std::to_string(100 + i) + ".jpg"; }

    // Holds the one worker on the clipart list's job, so the folder's jobs
    // wait; the list is shown beforehand, so its job is queued at once.
    void HoldWorker()
    {
        gate_.HoldAfter(0);
        list_.StartLoader();
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate_.Entered() == 1; }, 20000));
    }

    bool Show() { return folderList_.ShowFolderImages(QString::fromStdString(photos_.string()), kCell, &controller_, true); }

    int Built()
    {
        int built = 0;
        for (std::uint8_t state : folderList_.Model().GetStates())
            built += (state & ThumbsListModel::kStateBuilt) != 0;
        return built;
    }

    fs::path Database() const { return photos_ / "FLThumbnails" / "imageinfo.xml"; }

    // Records of the file on disk whose thumbnail was built and recorded.
    int RecordedOnDisk()
    {
        CFLImageInfoDB stored(ImageInfoPathForm::kAbsolute);
        if (!stored.Load(Database().string().c_str()))
            return -1;
        int recorded = 0;
        for (const auto& record : stored.GetRecords())
            recorded += record->fileInfo.fileSize != 0 && fs::exists(record->thumbnailPath);
        return recorded;
    }

    // Every file in FLThumbnails is the database or a thumbnail it names.
    void ExpectNoOrphans()
    {
        CFLImageInfoDB stored(ImageInfoPathForm::kAbsolute);
        ASSERT_TRUE(stored.Load(Database().string().c_str()));
        std::set<fs::path> named{Database()};
        for (const auto& record : stored.GetRecords())
            named.insert(record->thumbnailPath);
        for (const auto& entry : fs::directory_iterator(photos_ / "FLThumbnails"))
            EXPECT_TRUE(named.count(entry.path())) << entry.path();
    }

    QTemporaryDir dir_;
    fs::path photos_;
    CFLFolderTreeDBManagerForWin manager_;
    CFLFolderTreeDBController controller_;
    CFLThumbsListCtrl folderList_;
};

TEST_F(ThumbnailLoaderFolderTest, ItemsShowAtOnceCellsFillInAndTheDatabaseIsWrittenAfterTheLast)
{
    HoldWorker();
    ASSERT_TRUE(Show());
    // The items are there before any thumbnail is.
    EXPECT_EQ(folderList_.Model().rowCount(), kPhotos);
    EXPECT_EQ(Built(), 0);
    EXPECT_FALSE(fs::exists(Database()));
    for (int i = 0; i < kPhotos; ++i)
        EXPECT_FALSE(fs::exists(photos_ / "FLThumbnails" / Name(i)));
    gate_.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Built() == kPhotos && RecordedOnDisk() == kPhotos; }, 30000));
    // Each cell is drawn from the decode that made its thumbnail.
    for (int i = 0; i < kPhotos; ++i) {
        const QString name = folderList_.Model().data(folderList_.Model().index(i), Qt::DisplayRole).toString();
        const int photo = name.mid(4, 3).toInt() - 100;
        const QRgb centre = folderList_.Model()
                                .data(folderList_.Model().index(i), Qt::DecorationRole)
                                .value<QPixmap>()
                                .toImage()
                                .pixel(kCell / 2, kCell / 2);
        EXPECT_NEAR(qRed(centre), 20 * photo, 6) << name.toStdString();
        EXPECT_NEAR(qBlue(centre), 250 - 20 * photo, 6) << name.toStdString();
    }
    ExpectNoOrphans();
}

TEST_F(ThumbnailLoaderFolderTest, LeavingMidWayLeavesADatabaseTheNextVisitCompletes)
{
    // Lists take turns on the one worker: with the clipart list's builds let
    // through three at a time, the folder builds three photos between them
    // and the worker then holds on the fourth clipart build.
    Fill(list_, "clips", 10, false);
    HoldWorker();
    ASSERT_TRUE(Show());
    gate_.HoldAfter(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate_.Entered() == 4 && Built() >= 3; }, 30000))
        << "clipart builds entered " << gate_.Entered() << ", photos built " << Built();
    Flush();
    folderList_.StopLoading();
    // Readable once the database's writer is done, the thumbnails landed
    // so far in it.
    controller_.WaitForWrites();
    const int early = RecordedOnDisk();
    EXPECT_GE(early, 3);
    EXPECT_LT(early, kPhotos);
    gate_.Open();
    ASSERT_TRUE(Drain(folderList_));
    ExpectNoOrphans();

    CFLThumbsListCtrl next;
    PrepareFolderList(next);
    CFLFolderTreeDBController again;
    ASSERT_TRUE(next.ShowFolderImages(QString::fromStdString(photos_.string()), kCell, &again, true));
    EXPECT_EQ(next.Model().rowCount(), kPhotos);
    ASSERT_TRUE(QTest::qWaitFor([&] { return RecordedOnDisk() == kPhotos; }, 30000));
    ExpectNoOrphans();
}

TEST_F(ThumbnailLoaderFolderTest, APictureNoThumbnailIsMadeOfShowsThePlaceholderAndTheStatusLine)
{
    ASSERT_TRUE(WriteFourChannelJpeg((photos_ / "CMYK.jpg").string(), false));
    QStringList statuses;
    QObject::connect(&folderList_, &CFLThumbsListCtrl::statusTextChanged,
                     [&](const QString& text) { statuses.append(text); });
    ASSERT_TRUE(Show());
    ASSERT_EQ(folderList_.Model().rowCount(), kPhotos + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Built() == kPhotos + 1 && RecordedOnDisk() == kPhotos; }, 30000));
    EXPECT_EQ(statuses, (QStringList{QString(), LoadString(20094)}));
    // The picture keeps its item, with the placeholder; the database leaves it out.
    CFLImageInfoDB stored(ImageInfoPathForm::kAbsolute);
    ASSERT_TRUE(stored.Load(Database().string().c_str()));
    EXPECT_EQ(stored.GetRecords().size(), static_cast<std::size_t>(kPhotos));
    ExpectNoOrphans();
}
