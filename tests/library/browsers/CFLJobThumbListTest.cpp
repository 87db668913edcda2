/*
 * Runs the job thumbnail list on job folders written into a temporary directory and checks what a
 * scan lists, how sorting works and that records, thumbnail paths, cells and rows stay in step.
 * Scans and cell builds finish after the call that started them, so tests wait on IsScanning, the
 * all-built flag or the scheduler's outstanding count before reading results. Some tests hold
 * cells back with a gate while they delete items or change folder, and then tell a misplaced cell
 * by its colour. The lists of a test share the fixture's scheduler and cell cache.
 */
#include "library/browsers/CFLJobThumbList.h"
#include "library/browsers/JobFolderScan.h"
#include "library/browsers/JobListStyleHost.h"

#include "common/Preferences.h"
#include "library/thumbnails/ThumbnailCellBuilder.h"
#include "library/thumbnails/ThumbnailCellCache.h"
#include "library/thumbnails/ThumbnailScheduler.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"
#include "model/FileWriteModes.h"
#include "storage/XmlStorageServices.h"

#include "JobStoreFolder.h"
#include "support/BuildGate.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using jobstore::WriteJob;

// Has to match the cell size of a list on which no test set one: the placeholder test compares
// whole images, and others read the pixel at half this size as the middle.
constexpr int kCell = 64;

// Takes red and green from two 7-bit pieces of the path's hash and keeps blue at 200. A hash
// ending in 0x1234 gives red 0x34 = 52 and green 0x12 = 18. The same path gives the same colour
// throughout a run, so a test can work out the expected cell from the path alone.
QRgb ColourOf(const std::string& path)
{
    const std::size_t hash = std::hash<std::string>()(path);
    return qRgb(static_cast<int>(hash & 0x7F), static_cast<int>((hash >> 8) & 0x7F), 200);
}

// Builds a cell of a colour told by the thumbnail's path, held until the
// test lets it through.
class GateBuilder : public BuildGate<std::string> {
public:
    QImage Build(const ThumbnailSource& source)
    {
        // Waiting comes before the image is made, so a held cell has not been delivered in any
        // form. The whole cell gets one colour, and any pixel of it tells the path.
        Pass(source.path);
        QImage cell(source.cellSize, source.cellSize, QImage::Format_ARGB32);
        cell.fill(ColourOf(source.path));
        return cell;
    }
};

class CFLJobThumbListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path().toStdString() + "/Jobs";
        std::filesystem::create_directories(folder_);
        CFLStorageServices::Register(&storage_);
        Prepare(list_);
    }
    // The registered pointer leads to a member of the fixture, so it is cleared before that member
    // is destroyed.
    void TearDown() override { CFLStorageServices::Register(nullptr); }

    // Gives a list the shared scheduler and cache, then a size and an exposed window, so that item
    // rectangles and mouse events work as on screen.
    void Prepare(CFLJobThumbList& list)
    {
        list.SetThumbnailScheduler(&scheduler_);
        list.SetCellCache(&cache_);
        list.resize(600, 400);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    // Call it before the folder is shown, or cells may be built by the normal builder. The lambda
    // keeps a pointer to the fixture, whose gate_ is declared before list_ and so outlives it.
    void UseGate(CFLJobThumbList& list)
    {
        list.SetCellBuilder([this](const ThumbnailSource& source) { return gate_.Build(source); });
    }

    // Lists the folder and waits for the scan's end.
    bool Show(CFLJobThumbList& list, const std::string& folder)
    {
        // The wait keeps the event loop running while the scan goes on, and gives up with false
        // after 20 seconds. A folder that does not exist also ends its scan, so true does not mean
        // that anything was found.
        list.SetFolder(QString::fromStdString(folder));
        return QTest::qWaitFor([&] { return !list.IsScanning(); }, 20000);
    }

    // Waits until the scheduler has no work left for the list, then delivers what is still posted,
    // so that late cells have arrived before a test looks. Unlike AllBuilt it also works where no
    // cells are built, as in the details view.
    bool Drain(CFLJobThumbList& list)
    {
        if (!QTest::qWaitFor([&] { return scheduler_.Outstanding(&list) == 0; }, 20000))
            return false;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return true;
    }

    bool AllBuilt(CFLJobThumbList& list)
    {
        return QTest::qWaitFor(
            [&] { return (list.GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt) != 0; }, 20000);
    }

    // Reads the cell through the model's decoration role, as a view does, so state drawn into it,
    // such as dimming, is included.
    static QImage Cell(CFLJobThumbList& list, int index)
    {
        return list.Model().data(list.Model().index(index), Qt::DecorationRole).value<QPixmap>().toImage();
    }

    static QStringList Names(CFLJobThumbList& list)
    {
        QStringList names;
        for (int i = 0; i < list.Model().rowCount(); ++i)
            names.append(list.Model().GetText(i, 0));
        return names;
    }

    static QString FileName(const QString& path) { return QFileInfo(path).fileName(); }

    QTemporaryDir dir_;
    std::string folder_;
    XmlStorageServices storage_;
    // Before the lists: the workers outlive every list of a test.
    ThumbnailScheduler scheduler_{2};
    // The cache and the gate come before list_ for the same reason: members are destroyed in
    // reverse order, and the list holds on to both.
    ThumbnailCellCache cache_;
    GateBuilder gate_;
    CFLJobThumbList list_;
};

TEST_F(CFLJobThumbListTest, ListsOneItemPerReadableJobInScanOrder)
{
    WriteJob(folder_, "Reis");
    // A copy beside the job's own file: the one named after the folder counts.
    WriteJob(folder_, {"Reis.JOB", "Aaa kopie.JOF", 7});
    WriteJob(folder_, "Feest");
    // Made by hand on a case-sensitive disk.
    WriteJob(folder_, {"kort.job", "kort.jof", 2});
    // Three things that give no item: a job file that does not read, a container without a job
    // file, and a job file lying loose in the folder.
    jobstore::WriteBytes(folder_ + "/Kapot.JOB/Kapot.JOF", "<not a job");
    jobstore::WriteBytes(folder_ + "/Leeg.JOB/notes.txt", "nothing");
    jobstore::WriteBytes(folder_ + "/Los.JOF", "a job file outside a job folder");

    ASSERT_TRUE(Show(list_, folder_));
    // The order goes by character code, which puts the small k of kort after the capitals.
    EXPECT_EQ(Names(list_), QStringList({"Feest", "Reis", "kort"}));
    ASSERT_EQ(list_.GetRecordCount(), 3);
    EXPECT_EQ(FileName(list_.GetRecordTitle(list_.GetRecord(1))), "Reis.JOF");
    // One page is the job's own file; the copy beside it would have given 7.
    EXPECT_EQ(list_.GetRecord(1)->GetPageCount(), 1);
    EXPECT_EQ(list_.GetRecord(2)->GetPageCount(), 2);
    EXPECT_TRUE(list_.GetThumbnailPath(0).endsWith("Feest.JOB/PageContents/000.JPF/pageThumbnail.jpg"));
    EXPECT_EQ(list_.GetFileCount(), 3);
}

TEST_F(CFLJobThumbListTest, ScanOrderInsideAContainerPutsItsOwnFileFirst)
{
    // The broken file is still among the files found, since listing them does not depend on
    // reading them.
    jobstore::WriteBytes(folder_ + "/Reis.JOB/Reis.JOF", "<broken");
    WriteJob(folder_, {"Reis.JOB", "b.JOF", 3});
    WriteJob(folder_, {"Reis.JOB", "a.jof", 5});
    const auto files = JobFolderScan::FilesOf(folder_ + "/Reis.JOB", JobStoreKind::Jobs());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_TRUE(files[0].ends_with("/Reis.JOF"));
    EXPECT_TRUE(files[1].ends_with("/a.jof"));
    // The own file does not read: the next one by name stands for the job.
    std::vector<JobListEntry> records;
    // Called directly, ScanFolder returns the count and fills the vector before it returns. Five
    // pages mean a.jof was taken; b.jof would have given 3, although it was written first.
    EXPECT_EQ(list_.ScanFolder(QString::fromStdString(folder_), &records), 1);
    EXPECT_EQ(records[0].record->GetPageCount(), 5);
}

// A job an interrupted save or Nieuwe taak left aside is listed under its
// own name, read where it lies, while its folder is missing or holds no job
// file; a job kept beside another under a kept album's name is a job of its
// own. Nothing else a crash leaves is listed.
TEST_F(CFLJobThumbListTest, AJobLeftAsideIsListedUnderItsNameWhileItsFolderHoldsNoJob)
{
    struct Row {
        const char* what;
        std::vector<std::pair<const char*, int>> jobs;  // container, pages
        const char* jobless;                            // a folder with no job file in it
        QStringList names;
        int pages;
        const char* readFrom;                           // where the list reads Reis's job file
    };
    // A job in its own folder wins over one set aside by a save, and that one over one set aside
    // by Nieuwe taak. The page counts differ so that they tell which was read: with 5 and 3 pages
    // set aside, 5 is expected. The kept job comes before Reis because the order goes by folder
    // name, where a space sorts before the dot of .JOB.
    const Row rows[] = {
        {"moved aside by a save, the folder missing", {{".Reis.JOB.folimo-old", 5}}, nullptr, {"Reis"}, 5,
         ".Reis.JOB.folimo-old"},
        {"moved aside by Nieuwe taak, the folder missing", {{".Reis.JOB.folimo-replaced", 3}}, nullptr, {"Reis"}, 3,
         ".Reis.JOB.folimo-replaced"},
        {"both, the folder missing", {{".Reis.JOB.folimo-old", 5}, {".Reis.JOB.folimo-replaced", 3}}, nullptr,
         {"Reis"}, 5, ".Reis.JOB.folimo-old"},
        {"moved aside by a save, the folder without a job file", {{".Reis.JOB.folimo-old", 5}}, "Reis.JOB", {"Reis"},
         5, ".Reis.JOB.folimo-old"},
        {"moved aside by Nieuwe taak, the folder without a job file", {{".Reis.JOB.folimo-replaced", 3}}, "Reis.JOB",
         {"Reis"}, 3, ".Reis.JOB.folimo-replaced"},
        {"the folder holds its job", {{"Reis.JOB", 2}, {".Reis.JOB.folimo-old", 5}}, nullptr, {"Reis"}, 2,
         "Reis.JOB"},
        {"kept beside it", {{"Reis.JOB", 2}, {"Reis (bewaard, vorige opslag).JOB", 4}}, nullptr,
         {"Reis (bewaard, vorige opslag)", "Reis"}, 2, "Reis.JOB"},
        {"an unfinished save alone", {{".Reis.JOB.folimo-staging", 5}}, nullptr, {}, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts with an empty folder, or the jobs of the row before would be listed too.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // Every container gets a file called Reis.JOF, even the kept one, so the listed name has
        // to come from the folder.
        for (const auto& [container, pages] : row.jobs)
            WriteJob(folder_, {container, "Reis.JOF", pages});
        if (row.jobless)
            jobstore::WriteBytes(folder_ + "/" + row.jobless + "/notes.txt", "no job");
        ASSERT_TRUE(Show(list_, folder_));
        EXPECT_EQ(Names(list_), row.names);
        if (!row.readFrom)
            continue;
        // If Reis is not listed, indexOf gives -1, for which GetRecord returns null, and the
        // assertion below stops the test.
        CFLAttrJob* reis = list_.GetRecord(static_cast<int>(Names(list_).indexOf(QStringLiteral("Reis"))));
        ASSERT_NE(reis, nullptr);
        EXPECT_EQ(reis->GetPageCount(), row.pages);
        // The title names the place where the job belongs, even if that folder is missing.
        // FileAsListed turns it into the place it was read from: Reis.JOB/Reis.JOF becomes
        // .Reis.JOB.folimo-old/Reis.JOF in the first row.
        const std::string file = list_.GetRecordTitle(reis).toStdString();
        EXPECT_EQ(file, folder_ + "/Reis.JOB/Reis.JOF");
        EXPECT_EQ(JobFolderScan::FileAsListed(file), folder_ + "/" + row.readFrom + "/Reis.JOF");
    }
}

TEST_F(CFLJobThumbListTest, AnEmptyOrMissingFolderListsNothing)
{
    // An empty name is refused at once, whereas a missing folder is accepted and scanned with
    // nothing to show for it.
    EXPECT_FALSE(list_.SetFolder(QString()));
    EXPECT_EQ(list_.Model().rowCount(), 0);
    ASSERT_TRUE(Show(list_, folder_ + "/missing"));
    EXPECT_EQ(list_.Model().rowCount(), 0);
    EXPECT_EQ(list_.GetRecordCount(), 0);
}

TEST_F(CFLJobThumbListTest, AJobWithoutAFirstPageThumbnailShowsThePlaceholder)
{
    WriteJob(folder_, "Bont", QColor(220, 20, 20));
    // An invalid colour leaves the job without a thumbnail, so its path is empty below.
    WriteJob(folder_, "Kaal", QColor());
    ASSERT_TRUE(Show(list_, folder_));
    ASSERT_TRUE(AllBuilt(list_));
    EXPECT_TRUE(list_.GetThumbnailPath(1).isEmpty());
    // A source without a path makes the builder draw its placeholder, so the test need not know
    // what that looks like.
    ThumbnailSource placeholder;
    placeholder.cellSize = kCell;
    const QImage expected = ThumbnailCellBuilder::Build(placeholder);
    EXPECT_EQ(Cell(list_, 1).convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    // The bounds are loose because the thumbnail is a JPEG, which does not keep 220, 20, 20
    // exactly.
    const QColor middle = Cell(list_, 0).pixelColor(kCell / 2, kCell / 2);
    EXPECT_GT(middle.red(), 180);
    EXPECT_LT(middle.green(), 60);
}

// The low digit of a key is the column and the high digit the direction, 1 for descending and 2
// for ascending. A click on the sorted column turns the direction, 0x11 to 0x21; a click on
// another column keeps it, 0x21 to 0x22.
TEST_F(CFLJobThumbListTest, SortKeysFollowTheClicks)
{
    EXPECT_EQ(list_.NextSortKey(1), 0x11);
    list_.Sort(0x11);
    EXPECT_EQ(list_.NextSortKey(1), 0x21);
    list_.Sort(0x21);
    EXPECT_EQ(list_.NextSortKey(2), 0x22);
    list_.Sort(0x22);
    EXPECT_EQ(list_.NextSortKey(2), 0x12);
}

TEST_F(CFLJobThumbListTest, SortOrdersByEachKindAndKeepsEqualOnesInPlace)
{
    // Height is the same for all four, so only the width can decide the paper sort.
    const auto write = [&](const char* name, int pages, int width) {
        WriteJob(folder_, {std::string(name) + ".JOB", std::string(name) + ".JOF", pages, width, 29700});
    };
    write("Berg", 3, 21000);
    write("Anker", 10, 29700);
    write("Dijk", 3, 10000);
    write("Copa", 9, 21000);
    ASSERT_TRUE(Show(list_, folder_));
    // Same write time for every file: the date sort keeps the scan order.
    const auto same = std::filesystem::last_write_time(folder_ + "/Anker.JOB/Anker.JOF");
    // The times are made equal after the scan, and the date sort is still expected to find no
    // difference.
    for (const char* name : {"Berg", "Dijk", "Copa"})
        std::filesystem::last_write_time(folder_ + "/" + name + ".JOB/" + name + ".JOF", same);
    // The rows build on each other, as each sort starts from the order the last one left. Under
    // 0x12 the pages run 10, 9, 3, 3, with Berg before Dijk as the name sort had them. Under 0x13
    // the widths run 29700, 21000, 21000, 10000, with Berg before Copa. The date sorts then leave
    // that order alone.
    const struct {
        JobListSortKey key;
        QStringList order;
    } rows[] = {
        {0x11, {"Dijk", "Copa", "Berg", "Anker"}},
        {0x21, {"Anker", "Berg", "Copa", "Dijk"}},
        // Equal page counts keep the order they had.
        {0x12, {"Anker", "Copa", "Berg", "Dijk"}},
        {0x22, {"Berg", "Dijk", "Copa", "Anker"}},
        {0x13, {"Anker", "Berg", "Copa", "Dijk"}},
        {0x14, {"Anker", "Berg", "Copa", "Dijk"}},
        {0x24, {"Anker", "Berg", "Copa", "Dijk"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        ASSERT_TRUE(list_.Sort(row.key));
        EXPECT_EQ(list_.GetSortKey(), row.key);
        EXPECT_EQ(Names(list_), row.order);
        // Records, thumbnails and items stay together.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(list_.GetThumbnailPath(i).contains(row.order[i] + ".JOB/"));
    }
}

TEST_F(CFLJobThumbListTest, ASortChosenDuringTheScanRunsAtItsEnd)
{
    for (const char* name : {"Anker", "Berg", "Copa"})
        WriteJob(folder_, name);
    // Show is not used here, because it would wait for the scan's end before the sort could be
    // chosen.
    list_.SetFolder(QString::fromStdString(folder_));
    list_.Sort(0x11);
    // Without a scan still running, the order below would prove nothing about a postponed sort.
    ASSERT_TRUE(list_.IsScanning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list_.IsScanning(); }, 20000));
    EXPECT_EQ(Names(list_), QStringList({"Copa", "Berg", "Anker"}));
}

TEST_F(CFLJobThumbListTest, ThumbnailSizeIsClamped)
{
    const struct {
        int asked;
        int used;
    } rows[] = {{300, 256}, {10, 64}, {128, 128}};
    for (const auto& row : rows) {
        list_.SetThumbnailSize(row.asked);
        EXPECT_EQ(list_.GetThumbSize(), row.used) << row.asked;
    }
}

TEST_F(CFLJobThumbListTest, PaperSizeInTheUsersUnit)
{
    // The unit is a setting outside the list, so it is kept and put back at the end.
    const int unit = GetUnitType();
    ASSERT_TRUE(SetUnitType(1));
    // Sizes are in hundredths of a millimetre: 21000 is 210.0 mm, and 21590 / 2540 is 8.50 inches.
    EXPECT_EQ(CFLJobThumbList::FormatPaperSize(21000, 29700), "210.0 x 297.0 mm");
    ASSERT_TRUE(SetUnitType(0));
    EXPECT_EQ(CFLJobThumbList::FormatPaperSize(21590, 27940), "8.50 x 11.00 in");
    SetUnitType(unit);
}

TEST_F(CFLJobThumbListTest, DetailsColumnsHoldPagesPaperAndDate)
{
    ASSERT_TRUE(SetUnitType(1));
    WriteJob(folder_, {"Reis.JOB", "Reis.JOF", 12, 30000, 20000});
    list_.InitReportColumns(kCell);
    ASSERT_TRUE(Show(list_, folder_));
    ThumbsListModel& model = list_.Model();
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Pagina's");
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "12");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), "300.0 x 200.0 mm");
    // The text depends on when the file was written, so the test only asks that there is one.
    EXPECT_FALSE(model.data(model.index(0, 3), Qt::DisplayRole).toString().isEmpty());
}

TEST_F(CFLJobThumbListTest, TheOpenJobIsDimmedAndOnlyItsOwnFile)
{
    // Nearly white thumbnails leave room for dimming to show as a clear drop in brightness.
    const std::string open = WriteJob(folder_, "Reis", QColor(240, 240, 240));
    WriteJob(folder_, "Feest", QColor(240, 240, 240));
    // The same name in another case is another job on this disk.
    WriteJob(folder_, {"reis.JOB", "reis.JOF", 1, 21000, 29700, QColor(240, 240, 240)});
    list_.SetOpenJobSource([&] { return open; });
    ASSERT_TRUE(Show(list_, folder_));
    ASSERT_EQ(Names(list_), QStringList({"Feest", "Reis", "reis"}));
    ASSERT_TRUE(AllBuilt(list_));
    const auto brightness = [&](int index) { return qGray(Cell(list_, index).pixel(kCell / 2, kCell / 2)); };
    EXPECT_FALSE(list_.IsItemUsed(0));
    EXPECT_TRUE(list_.IsItemUsed(1));
    EXPECT_FALSE(list_.IsItemUsed(2));
    // The margin of 40 grey levels does not tie the test to the exact strength of the dimming.
    EXPECT_LT(brightness(1), brightness(0) - 40);
    EXPECT_EQ(brightness(2), brightness(0));
    EXPECT_TRUE(list_.Model().GetState(1) & ThumbsListModel::kStateDimmed);
    EXPECT_FALSE(list_.Model().GetState(0) & ThumbsListModel::kStateDimmed);
}

TEST_F(CFLJobThumbListTest, LookupsOutsideTheItemsAreRefused)
{
    WriteJob(folder_, "Reis");
    const std::string path = WriteJob(folder_, "Feest");
    // With an open job set, IsItemUsed has a path to compare, and must still say no outside the
    // items.
    list_.SetOpenJobSource([&] { return path; });
    ASSERT_TRUE(Show(list_, folder_));
    // Two items make 0 and 1 valid, so 2 is the first index past the end.
    for (int index : {-1, 2, 100}) {
        EXPECT_FALSE(list_.IsItemUsed(index)) << index;
        EXPECT_EQ(list_.GetItemText(index), nullptr) << index;
        EXPECT_EQ(list_.GetRecord(index), nullptr) << index;
    }
    list_.DeleteItem(5);
    EXPECT_EQ(list_.Model().rowCount(), 2);
}

TEST_F(CFLJobThumbListTest, DeletingAnItemTakesItsRecordFileEntryAndRowTogether)
{
    UseGate(list_);
    for (const char* name : {"Anker", "Berg", "Copa", "Dijk"})
        WriteJob(folder_, name);
    // With one build let through, a second one entering the gate is held there, so the deletion
    // below happens while cells are still on their way.
    gate_.HoldAfter(1);
    ASSERT_TRUE(Show(list_, folder_));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate_.Entered() >= 2; }, 20000));
    // Cells on their way belong to the items before the deletion.
    list_.DeleteItem(1);
    EXPECT_EQ(Names(list_), QStringList({"Anker", "Copa", "Dijk"}));
    ASSERT_EQ(list_.GetRecordCount(), 3);
    ASSERT_EQ(list_.GetFileCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FileName(list_.GetRecordTitle(list_.GetRecord(i))), Names(list_)[i] + ".JOF");
        EXPECT_TRUE(list_.GetThumbnailPath(i).contains(Names(list_)[i] + ".JOB/"));
    }
    gate_.Open();
    ASSERT_TRUE(AllBuilt(list_));
    // The flag alone could be set while an outdated cell is still to come; draining lets it arrive
    // before the colours are compared.
    ASSERT_TRUE(Drain(list_));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Cell(list_, i).pixel(kCell / 2, kCell / 2), ColourOf(list_.GetThumbnailPath(i).toStdString())) << i;
}

TEST_F(CFLJobThumbListTest, RefillAndFolderChangeDuringTheScanLeaveNoStrayCell)
{
    UseGate(list_);
    const std::string other = dir_.path().toStdString() + "/Other";
    for (int i = 0; i < 80; ++i) {
        // Two digits keep the order by name the same as the order by number.
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        WriteJob(folder_, "Job" + number);
        if (i < 5)
            WriteJob(other, "Ander" + number);
    }
    // No build gets past the gate until it is opened, so those of the first folder are still
    // waiting when the list has moved on.
    gate_.HoldAfter(0);
    list_.SetFolder(QString::fromStdString(folder_));
    // Waits for the first rows only, not for the scan's end, so the size and the folder can be set
    // while jobs are still coming in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list_.Model().rowCount() > 0; }, 20000));
    list_.SetThumbnailSize(96);
    list_.SetFolder(QString::fromStdString(folder_));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list_.Model().rowCount() > 0; }, 20000));
    // The second folder's scan replaces the first one's, whatever is left of it.
    ASSERT_TRUE(Show(list_, other));
    gate_.Open();
    ASSERT_TRUE(AllBuilt(list_));
    ASSERT_TRUE(Drain(list_));
    ASSERT_EQ(Names(list_), QStringList({"Ander00", "Ander01", "Ander02", "Ander03", "Ander04"}));
    ASSERT_EQ(list_.GetRecordCount(), 5);
    // Cells are now 96 wide, so 48 is their middle. A cell from the first folder would show the
    // colour of another path.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Cell(list_, i).pixel(48, 48), ColourOf(list_.GetThumbnailPath(i).toStdString())) << i;
}

TEST_F(CFLJobThumbListTest, TheDetailsViewSharesItemsAndSelectionAndBuildsNoCells)
{
    for (const char* name : {"Anker", "Berg", "Copa"})
        WriteJob(folder_, name);
    // Prepare is not used, because here the host is the window that is sized and shown.
    auto* list = new CFLJobThumbList;
    list->SetThumbnailScheduler(&scheduler_);
    list->SetCellCache(&cache_);
    JobListStyleHost host(list);
    host.SetListStyle(JobListStyleHost::kDetails);
    host.resize(600, 400);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(Show(*list, folder_));
    // AllBuilt would not do here, since the details view leaves the cells unbuilt.
    ASSERT_TRUE(Drain(*list));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(list->Model().GetState(i) & ThumbsListModel::kStateBuilt) << i;
    QTreeView* details = host.GetDetailsView();
    EXPECT_EQ(details->model()->columnCount(), 4);
    // The current index is set in the paper column, so the choice has to reach the list by row,
    // whichever column was hit.
    details->setCurrentIndex(details->model()->index(1, 2));
    ASSERT_NE(list->GetSelectedRecord(), nullptr);
    EXPECT_STREQ(list->GetSelectedRecord()->GetJobName(), "Berg");

    // Going back to thumbnails starts the builds that were left out, and the selection stays on
    // Berg.
    host.SetListStyle(JobListStyleHost::kThumbnails);
    EXPECT_TRUE(AllBuilt(*list));
    EXPECT_STREQ(list->GetSelectedRecord()->GetJobName(), "Berg");
}

TEST_F(CFLJobThumbListTest, ADragFromAJobGoesToItsWindowAndReloadingAnItemShowsItsFileAnew)
{
    const std::string file = WriteJob(folder_, "Reis");
    ASSERT_TRUE(Show(list_, folder_));
    ASSERT_EQ(Names(list_), QStringList{"Reis"});
    int drags = 0;
    list_.SetStoreDragHook([&drags] { ++drags; });
    // The point is taken from the laid-out item, so the press lands on the job and not on empty
    // space.
    const QPoint at = list_.visualRect(list_.Model().index(0)).center();
    QTest::mousePress(list_.viewport(), Qt::LeftButton, {}, at);
    // The first move makes it a drag, the next one past the distance starts it.
    for (const QPoint step : {QPoint(2, 2), QPoint(40, 40)}) {
        // Both steps count from the press. The first covers 4 pixels, under Qt's usual drag
        // distance of 10, and the second 80. A move has no button of its own, so the left one is
        // passed as held; otherwise it would be mere hovering.
        const QPointF to(at + step);
        QMouseEvent move(QEvent::MouseMove, to, list_.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(list_.viewport(), &move);
    }
    QTest::mouseRelease(list_.viewport(), Qt::LeftButton, {}, at + QPoint(40, 40));
    EXPECT_EQ(drags, 1);

    // The record's file got another customer behind the list's back.
    CFLAttrJob* record = list_.GetRecord(0);
    record->SetCustomerName("Jansen");
    ASSERT_TRUE(storage_.WriteJobFile(file, record, kJobWriteJobRewrite));
    // Emptied again in memory, so the name can come back only from the file.
    record->SetCustomerName("");
    ASSERT_TRUE(list_.ReloadItem(0));
    // The record is asked for anew, as the pointer from before the reload need not be the one the
    // list holds now.
    EXPECT_STREQ(list_.GetRecord(0)->GetCustomerName(), "Jansen");
    EXPECT_EQ(Names(list_), QStringList{"Reis"});
    // Index 1 lies past the only item and is refused.
    EXPECT_FALSE(list_.ReloadItem(1));
}

}  // namespace
