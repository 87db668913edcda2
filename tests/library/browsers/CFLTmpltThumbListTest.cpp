/*
 * Checks the template list in its two roles: showing the groups of an old template tree and
 * showing a store folder. The fixture writes the tree's group, job and page files, gives the list
 * its scheduler and cache, and waits for rows and pictures while events run, because both arrive
 * from background work. Each template's first page has a colour of its own, so a cell's middle
 * pixel tells whose picture a row carries. To test what happens during a read, a file is swapped
 * for a pipe that holds its reader until the test lets go.
 */
#include "library/browsers/CFLTmpltThumbList.h"
#include "library/thumbnails/OldTemplateThumbnailTask.h"

#include "library/thumbnails/ThumbnailCellCache.h"
#include "library/thumbnails/ThumbnailScheduler.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"
#include "model/FileWriteModes.h"
#include "storage/XmlStorageServices.h"

#include "JobStoreFolder.h"
#include "storage/PreviousTreeFixture.h"
#include "support/CraftedInputs.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using previoustest::Bytes;

namespace {

constexpr int kCell = 64;

QByteArray ColouredJpeg(QColor colour)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Even at quality 100 JPEG is lossy, so the tests ask for a channel above 180 and not for an
    // exact colour.
    picture.save(&buffer, "JPG", 100);
    return bytes;
}

// A file replaced by a named pipe that a thread of its own writes once the
// test releases it: whoever reads the file waits until then. Should that be
// the test's own thread, nothing could release it; the writer then gives in
// after a long while and says so.
class HeldFile {
public:
    HeldFile(const std::string& path, QByteArray bytes) : path_(path), bytes_(std::move(bytes))
    {
        fs::remove(path);
        // The thread starts only if the pipe was made, which is how Made can tell. The old file is
        // gone either way, so tests must check Made before they go on.
        if (::mkfifo(path.c_str(), 0600) == 0)
            writer_ = std::thread([this] { Write(); });
    }
    ~HeldFile()
    {
        // The writer must be released before it is joined, or the join could last until its wait
        // runs out.
        Release();
        // Nobody came to read: the writer's open still waits for a reader.
        if (!readerCame_) {
            // A non-blocking open for reading returns at once and frees the writer's open. The
            // descriptor is closed only after the join, so the pipe still has a reader when the
            // bytes are written.
            const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
            if (writer_.joinable())
                writer_.join();
            if (fd >= 0)
                ::close(fd);
        }
        if (writer_.joinable())
            writer_.join();
    }

    bool Made() const { return writer_.joinable(); }
    // A reader has opened the file and waits for its bytes.
    bool ReaderWaits() const { return readerCame_; }
    void Release()
    {
        {
            // The flag changes under the mutex, so the writer cannot check it, miss the
            // notification and then sleep on.
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        released_changed_.notify_all();
    }
    // Joins the writer, so GaveIn and Wrote are final afterwards. Call it only once ReaderWaits is
    // true: with no reader, the writer is still stuck in its open and the join would not return.
    void Finish()
    {
        Release();
        if (writer_.joinable())
            writer_.join();
    }
    bool GaveIn() const { return gaveIn_; }
    bool Wrote() const { return wrote_; }

private:
    void Write()
    {
        // A reader that went away must fail the write, not end the program.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        // The mask applies to this thread alone. A write to a pipe without a reader then returns
        // -1, and wrote_ stays false.
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        // Returns once a reader has the pipe open.
        const int fd = ::open(path_.c_str(), O_WRONLY);
        readerCame_ = true;
        std::unique_lock lock(mutex_);
        // The predicate covers a release that came before the wait as well as a wake-up without
        // cause. wait_for returns its value, so gaveIn_ turns true only if 60 seconds pass
        // unreleased.
        gaveIn_ = !released_changed_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
        lock.unlock();
        if (fd < 0)
            return;
        // True only if one call took all the bytes. Closing the pipe afterwards gives the reader
        // its end of file.
        wrote_ = ::write(fd, bytes_.constData(), static_cast<std::size_t>(bytes_.size())) == bytes_.size();
        ::close(fd);
    }

    std::string path_;
    QByteArray bytes_;
    std::mutex mutex_;
    std::condition_variable released_changed_;
    bool released_ = false;
    // These three are atomic because the test reads them while the writer runs; released_ is a
    // plain bool because the mutex guards it.
    std::atomic<bool> readerCame_ = false;
    std::atomic<bool> gaveIn_ = false;
    std::atomic<bool> wrote_ = false;
    std::thread writer_;
};

// The previous version's template tree with groups of templates whose first
// pages keep pictures of their own colour, and a store folder of set
// templates beside it.
class CFLTmpltThumbListTest : public previoustest::PreviousTreeFixture {
protected:
    // The name serves as folder name and as entry in the group's list. The colour belongs to page
    // 1 only.
    struct OldTemplate {
        std::string name;
        int pages;
        QColor colour;
    };

    void SetUp() override
    {
        PreviousTreeFixture::SetUp();
        RecordRoot();
        CFLStorageServices::Register(&storage_);
        list_.SetThumbnailScheduler(&scheduler_);
        list_.SetCellCache(&cache_);
        list_.resize(600, 400);
        list_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
    }
    void TearDown() override
    {
        // The registered pointer refers to a member of this fixture, so it is withdrawn before
        // that member is destroyed.
        CFLStorageServices::Register(nullptr);
        PreviousTreeFixture::TearDown();
    }

    // A group of category 1 in the paper group's folder, listing the templates.
    void WriteGroup(int paperGroup, const std::string& group, const std::vector<OldTemplate>& templates)
    {
        // Builds the list with keys counted from 1. For group Bruiloft and a first template
        // T2004911 it reads GROUP_1=Bruiloft under [GROUPS] and NO_1=T2004911 under [Bruiloft].
        QByteArray ini = "[GROUPS]\r\nGROUP_1=" + QByteArray::fromStdString(group) + "\r\n["
            + QByteArray::fromStdString(group) + "]\r\n";
        for (std::size_t i = 0; i < templates.size(); ++i) {
            ini += "NO_" + QByteArray::number(qsizetype(i + 1)) + "=" + QByteArray::fromStdString(templates[i].name)
                + "\r\n";
            crafted::previous::JobFileContents contents;
            for (int page = 1; page <= templates[i].pages; ++page)
                contents.pages.push_back(QStringLiteral("PAGE%1.FLD").arg(page));
            const std::string folder = TemplateFolder(templates[i].name);
            ASSERT_TRUE(testfiles::WriteFile(folder + "/FOLIMO.JOF", Bytes(crafted::previous::JobFile(contents).bytes)));
            // The first page pictured in the template's colour, the others grey.
            for (int page = 1; page <= templates[i].pages; ++page) {
                // Grey 128 stays below the 180 the tests ask for, so a picture taken from a wrong
                // page would fail them.
                const QColor colour = page == 1 ? templates[i].colour : QColor(128, 128, 128);
                ASSERT_TRUE(testfiles::WriteFile(folder + "/PAGE" + std::to_string(page) + ".FLD",
                                                 Bytes(crafted::previous::PageFile({}, ColouredJpeg(colour)).bytes)));
            }
        }
        WriteIni("P/" + std::to_string(paperGroup), ini);
    }

    bool ShowGroup(int paperGroup, const std::string& group)
    {
        list_.ShowOldTemplates({OldTemplateNode::kTemplateGroup, 1, paperGroup, group});
        // Waiting runs the event loop, which lets results of the background work reach the list.
        // False means that the pictures were not complete within 20 seconds.
        return QTest::qWaitFor([&] { return (list_.GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt) != 0; }, 20000);
    }

    QStringList Column(int column)
    {
        QStringList texts;
        for (int i = 0; i < list_.Model().rowCount(); ++i)
            texts << list_.Model().GetText(i, column);
        return texts;
    }

    // Meaningful only after the picture is built, since the pixel is taken from whatever pixmap
    // the row has now.
    QColor Middle(int index)
    {
        return list_.Model().data(list_.Model().index(index), Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(
            kCell / 2, kCell / 2);
    }

    XmlStorageServices storage_;
    ThumbnailScheduler scheduler_{2};
    ThumbnailCellCache cache_;
    // Declared last and so destroyed first, while the scheduler and the cache it was given still
    // exist.
    CFLTmpltThumbList list_;
};

TEST_F(CFLTmpltThumbListTest, AGroupListsItsTemplatesWithTheirOwnPicturesButNotTheExcludedOnes)
{
    // T2004910 gets the same complete files as the others, so its absence comes from the list
    // leaving it out and not from missing data.
    WriteGroup(19, "Bruiloft",
               {{"T2004911", 10, QColor(230, 20, 20)}, {"T2004910", 2, QColor(20, 20, 20)},
                {"T2004909", 9, QColor(20, 20, 230)}, {"T2004912", 3, QColor(20, 230, 20)}});
    ASSERT_TRUE(ShowGroup(19, "Bruiloft"));
    EXPECT_EQ(list_.GetSortMode(), 1);
    // The rows keep the order of the group's entries, which is not sorted by name.
    ASSERT_EQ(Column(0), (QStringList{"T2004911", "T2004909", "T2004912"}));
    EXPECT_EQ(Column(1), (QStringList{"10", "9", "3"}));
    EXPECT_EQ(Column(2), (QStringList{"A4", "A4", "A4"}));
    EXPECT_EQ(Column(3), (QStringList{"-", "-", "-"}));
    // These rows are not store records, so the record count stays 0 although three rows show.
    EXPECT_EQ(list_.GetRecordCount(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list_.GetThumbnailPath(i).toStdString(), V1Temp() + "/" + Column(0)[i].toStdString() + ".jpg");
    EXPECT_GT(Middle(0).red(), 180);
    EXPECT_GT(Middle(1).blue(), 180);
    EXPECT_GT(Middle(2).green(), 180);
    // The excluded template must not leave a thumbnail file behind either.
    EXPECT_FALSE(fs::exists(V1Temp() + "/T2004910.jpg"));
}

TEST_F(CFLTmpltThumbListTest, ThePreviousVersionListSortsByItsTexts)
{
    WriteGroup(22, "Groot",
               {{"T2004911", 10, QColor(230, 20, 20)}, {"T2004909", 9, QColor(20, 20, 230)},
                {"T2004912", 3, QColor(20, 230, 20)}});
    ASSERT_TRUE(ShowGroup(22, "Groot"));
    EXPECT_EQ(Column(2), (QStringList{"Groot Formaat", "Groot Formaat", "Groot Formaat"}));
    // The rows run in turn on one list, each starting from the order the last one left, so the
    // final two expect what 0x12 produced. For 0x12 the page counts are 10, 9 and 3: compared as
    // texts they would run 10, 3, 9, but the expected order is 3, 9, 10.
    const struct {
        JobListSortKey key;
        QStringList order;
    } rows[] = {
        // Ascending here: the opposite of the store's name sort.
        {0x11, {"T2004909", "T2004911", "T2004912"}},
        {0x21, {"T2004912", "T2004911", "T2004909"}},
        // Page counts as numbers: 9 before 10.
        {0x12, {"T2004912", "T2004909", "T2004911"}},
        // No dates: the order stays.
        {0x14, {"T2004912", "T2004909", "T2004911"}},
        {0x13, {"T2004912", "T2004909", "T2004911"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        list_.Sort(row.key);
        EXPECT_EQ(Column(0), row.order);
        // The texts move at once, but the pictures have to be complete again before their colours
        // can be compared.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (list_.GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt) != 0; }, 20000));
        for (int i = 0; i < 3; ++i) {
            const QColor middle = Middle(i);
            const QString name = Column(0)[i];
            // Looked up by name and not by row, to prove that each picture moved along with its
            // template.
            if (name == "T2004911")
                EXPECT_GT(middle.red(), 180) << i;
            else if (name == "T2004909")
                EXPECT_GT(middle.blue(), 180) << i;
            else
                EXPECT_GT(middle.green(), 180) << i;
        }
    }
}

TEST_F(CFLTmpltThumbListTest, OtherNodesListNothingAndSetFolderReturnsToTheStore)
{
    WriteGroup(19, "Bruiloft", {{"T2004911", 1, QColor(230, 20, 20)}});
    // A category node has no templates of its own to show, so the list must stay empty without
    // failing.
    list_.ShowOldTemplates({OldTemplateNode::kCategory, 1, 0, ""});
    EXPECT_EQ(list_.Model().rowCount(), 0);
    ASSERT_TRUE(ShowGroup(19, "Bruiloft"));
    ASSERT_EQ(list_.Model().rowCount(), 1);

    const std::string store = Path("store");
    // Zulu is written before Midden, so the alphabetical rows below are not just the order of
    // writing.
    for (const char* name : {"Alpha", "Zulu", "Midden"})
        jobstore::WriteJob(store, {std::string(name) + ".STF", std::string(name) + ".TOF"}, kJobWriteTemplate);
    list_.SetFolder(QString::fromStdString(store));
    // The folder is scanned in the background, so the rows can be read only once scanning has
    // ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list_.IsScanning(); }, 20000));
    EXPECT_EQ(list_.GetSortMode(), 0);
    EXPECT_EQ(Column(0), (QStringList{"Alpha", "Midden", "Zulu"}));
    EXPECT_TRUE(list_.GetRecordTitle(list_.GetRecord(0)).endsWith("Alpha.STF/Alpha.TOF"));
    list_.setCurrentIndex(list_.Model().index(1));
    QString chosen;
    ASSERT_TRUE(list_.GetSelectedFilePath(&chosen));
    EXPECT_TRUE(chosen.endsWith("Midden.STF/Midden.TOF")) << chosen.toStdString();
    // The store's name sort puts larger names first.
    list_.Sort(0x11);
    EXPECT_EQ(Column(0), (QStringList{"Zulu", "Midden", "Alpha"}));
}

TEST_F(CFLTmpltThumbListTest, AThumbnailOfAnOlderFillNeverReachesItsFile)
{
    WriteGroup(19, "Bruiloft", {{"T2004911", 1, QColor(230, 20, 20)}});
    const std::string pageFile = TemplateFolder("T2004911") + "/PAGE1.FLD";
    fs::create_directories(V1Temp());
    // The same task is built twice, once after a newer fill has begun and once while its own fill
    // is still current.
    for (const bool refilled : {true, false}) {
        SCOPED_TRACE(refilled);
        const std::string target = V1Temp() + "/T2004911.jpg";
        fs::remove(target);
        auto gate = std::make_shared<PageFileGate>();
        ThumbnailSource source;
        source.path = target;
        source.kind = ThumbnailSourceKind::Picture;
        source.cellSize = kCell;
        // The task takes the gate's present value with it, and Build is called directly here, with
        // no scheduler in between.
        OldTemplateThumbnailTask task(pageFile, source, &ThumbnailCellBuilder::Build, gate, gate->Current());
        if (refilled)
            gate->Advance();
        const QImage cell = task.Build();
        // The entries are counted so that a temporary file under another name would be noticed: 0
        // for the outdated task, just the thumbnail for the current one.
        EXPECT_EQ(fs::exists(target), !refilled);
        // Nothing half-made is left beside it either.
        EXPECT_EQ(std::distance(fs::directory_iterator(V1Temp()), fs::directory_iterator()), refilled ? 0 : 1);
        // The outdated task must not hand back the picture either, so its cell lacks the
        // template's red.
        EXPECT_EQ(cell.pixelColor(kCell / 2, kCell / 2).red() > 180, !refilled);
    }
}

TEST_F(CFLTmpltThumbListTest, AGroupIsReadOffTheInterfaceThreadAndAFolderChangeDropsIt)
{
    std::vector<OldTemplate> templates;
    QStringList names;
    // More than one batch.
    for (int i = 1; i <= 40; ++i) {
        // The leading zero keeps names equally long, from T3000001 to T3000040, so text order
        // equals number order. Prepending them gives the descending order that the sort below must
        // produce.
        const std::string name = "T30000" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        templates.push_back({name, 1 + i % 3, i % 2 ? QColor(230, 20, 20) : QColor(20, 20, 230)});
        names.prepend(QString::fromStdString(name));
    }
    WriteGroup(19, "Bruiloft", templates);
    const std::string ini = Root() + "/P/19/TEMPLATE.INI";
    QFile iniFile(QString::fromStdString(ini));
    ASSERT_TRUE(iniFile.open(QIODevice::ReadOnly));
    // The bytes are read before the first HeldFile removes the real file, and they serve both
    // pipes.
    const QByteArray iniBytes = iniFile.readAll();
    iniFile.close();
    const OldTemplateNode group{OldTemplateNode::kTemplateGroup, 1, 19, "Bruiloft"};

    // The group's list is read while the interface goes on, and a sort chosen
    // meanwhile orders the whole group at the end.
    {
        HeldFile held(ini, iniBytes);
        ASSERT_TRUE(held.Made());
        list_.ShowOldTemplates(group);
        // Getting here at all shows that ShowOldTemplates did not read the file itself, as this
        // thread would then have been stuck on the pipe.
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.ReaderWaits(); }, 20000));
        EXPECT_TRUE(list_.IsScanning());
        EXPECT_EQ(list_.Model().rowCount(), 0);
        // There are no rows to sort yet, so the list has to remember the key until the group
        // arrives.
        list_.Sort(0x21);
        held.Finish();
        EXPECT_FALSE(held.GaveIn());
        EXPECT_TRUE(held.Wrote());
    }
    // Both parts are needed: the first covers the arrival of the rows, the second their pictures.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !list_.IsScanning() && (list_.GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt);
    }, 20000));
    ASSERT_EQ(Column(0), names);
    for (int i = 0; i < names.size(); ++i) {
        // The last two digits give the number from which the colour was chosen: T3000040 is even
        // and so blue, T3000039 is odd and so red.
        const bool odd = names[i].right(2).toInt() % 2 == 1;
        EXPECT_GT((odd ? Middle(i).red() : Middle(i).blue()), 180) << names[i].toStdString();
    }

    // A folder chosen while the group is read: the group's templates never
    // arrive, only the folder's.
    const std::string store = Path("store");
    for (const char* name : {"Alpha", "Zulu"})
        jobstore::WriteJob(store, {std::string(name) + ".STF", std::string(name) + ".TOF"}, kJobWriteTemplate);
    {
        HeldFile held(ini, iniBytes);
        ASSERT_TRUE(held.Made());
        list_.ShowOldTemplates(group);
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.ReaderWaits(); }, 20000));
        EXPECT_EQ(list_.Model().rowCount(), 0);
        // The folder changes while the reader is still held, so the group's templates cannot have
        // been delivered before it.
        list_.SetFolder(QString::fromStdString(store));
        held.Finish();
        // Wrote is not checked this time, because a reader that was dropped may close the pipe
        // before it takes the bytes.
        EXPECT_FALSE(held.GaveIn());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !list_.IsScanning() && (list_.GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt);
    }, 20000));
    EXPECT_EQ(list_.GetSortMode(), 0);
    EXPECT_EQ(Column(0), (QStringList{"Alpha", "Zulu"}));
    EXPECT_EQ(list_.GetRecordCount(), 2);
    // A path under the old tree's thumbnail folder would betray a row left from the dropped group.
    for (int i = 0; i < list_.Model().rowCount(); ++i)
        EXPECT_FALSE(list_.GetThumbnailPath(i).startsWith(QString::fromStdString(V1Temp()))) << i;
}

}  // namespace
