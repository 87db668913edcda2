/*
 * Runs StoredJobFiles::Place and StoredJobInfo::Change on real folders in a temporary directory
 * and judges them by what the disk holds afterwards. The fixture registers a storage and makes
 * folders A and B; its helpers write jobs and templates there and read back names, raw contents
 * and folder listings. Tables of rows drive the parameterised tests. The seams handed to
 * StoredJobFiles stand in for the volume lookup, the copying and the progress report, so a second
 * volume or a broken copy needs no second disk. Listings are compared whole in many tests, so a
 * leftover file or folder fails them too.
 */
#include "library/selection/StoredItemCopyProgress.h"
#include "library/selection/StoredJobFiles.h"
#include "library/selection/StoredJobInfo.h"

#include "model/CFLAttrJob.h"
#include "model/FileWriteModes.h"
#include "platform/ProgressSink.h"
#include "platform/files/DiskSync.h"
#include "platform/files/FileIdentity.h"
#include "platform/files/ShellFiles.h"
#include "storage/XmlStorageServices.h"

#include "../browsers/JobStoreFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Folders "A" and "B" of a job store, jobs and templates written by the
// storage's own writers and read back as the lists read them.
class StoredJobFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that was never made.
        ASSERT_TRUE(root_.isValid());
        CFLStorageServices::Register(&storage_);
        fs::create_directories(A());
        fs::create_directories(B());
    }
    // The registered pointer refers to a member of this fixture, so it is cleared before storage_
    // is destroyed.
    void TearDown() override { CFLStorageServices::Register(nullptr); }

    std::string A() const { return root_.path().toStdString() + "/A"; }
    std::string B() const { return root_.path().toStdString() + "/B"; }

    // A job with a customer, written into `folder`; its job file.
    static std::string Job(const std::string& folder, const std::string& name, const char* customer = "Jansen")
    {
        // The customer and comment are added in a second pass: the job is written, read back,
        // given its texts and rewritten over the same file. The customer is what later tells two
        // jobs of the same name apart.
        const std::string file = jobstore::WriteJob(folder, name);
        CFLAttrJob job;
        std::string thumbnail;
        JobStoreKind::Jobs().read(file, &job, &thumbnail);
        job.SetCustomerName(customer);
        job.SetComment("Zomer");
        XmlStorageServices().WriteJobFile(file, &job, kJobWriteJobRewrite);
        return file;
    }
    // "Kerst" becomes the folder Kerst.STF holding Kerst.TOF; the returned path is that of the
    // inner file.
    static std::string Template(const std::string& folder, const std::string& name)
    {
        return jobstore::WriteJob(folder, {name + ".STF", name + ".TOF"}, kJobWriteTemplate);
    }
    // The name a list reads from the file: the job's, or the template's.
    static std::string StoredName(const std::string& file, bool isTemplate)
    {
        CFLAttrJob record;
        std::string thumbnail;
        const JobStoreKind& kind = isTemplate ? JobStoreKind::SetTemplates() : JobStoreKind::Jobs();
        // A file that cannot be read gives a text no job here is called, so the comparison in the
        // test fails with a readable message.
        if (!kind.read(file, &record, &thumbnail))
            return "(unreadable)";
        return StoredJobInfo::Of(record, isTemplate).name;
    }
    // Gives the whole contents of the file, so that tests can compare it before and after or
    // search it for a customer. A file that cannot be opened gives an empty string.
    static std::string NameInFile(const std::string& file)
    {
        QFile in(QString::fromStdString(file));
        return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string();
    }
    static std::vector<std::string> Entries(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted before tests compare
        // them with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Two volumes: everything under B lies on another one.
    StoredJobFiles::Seams TwoVolumes() const
    {
        // The volume is decided by path prefix alone: B/X.JOB gives 2 and A/X.JOB gives 1, so a
        // move from A to B crosses volumes. The prefix is captured by value because the lambda
        // outlives this call.
        StoredJobFiles::Seams seams;
        const std::string other = B();
        seams.volumeOf = [other](const std::string& path) -> std::optional<std::uint64_t> {
            return path.rfind(other, 0) == 0 ? 2 : 1;
        };
        return seams;
    }

    QTemporaryDir root_;
    XmlStorageServices storage_;
};

// Where a job X of folder A goes, by what the target holds and the drop.
struct PlaceCase {
    const char* name;
    // The target is A itself, where the X already present is the very job being placed.
    bool targetIsOwnFolder;
    // A second job X, with customer Ander, is written into the target first and must survive.
    bool targetHoldsX;
    bool copy;
    bool otherVolume;
    StoredJobFiles::Outcome outcome;
    const char* placed;  // the folder's name in the target
    // Whether A/X.JOB still exists afterwards. It is false for a move within A as well, since the
    // folder then has its new name.
    bool sourceStays;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const PlaceCase& row, std::ostream* out) { *out << row.name; }

using Outcome = StoredJobFiles::Outcome;

// A name already taken in the target gets a number: with X.JOB present the job lands in X(1).JOB.
// The rows cross this with copy or move and with one or two volumes; moving X onto its own folder
// counts X itself as taking the name.
const PlaceCase kPlaceCases[] = {
    {"CopyOntoAFolderHoldingXTakesX1", false, true, true, false, Outcome::kCopied, "X(1).JOB", true},
    {"MoveOntoAFolderHoldingXTakesX1", false, true, false, false, Outcome::kMoved, "X(1).JOB", false},
    {"MoveOntoItsOwnFolderLeavesX1", true, false, false, false, Outcome::kMoved, "X(1).JOB", false},
    {"CtrlCopies", false, false, true, false, Outcome::kCopied, "X.JOB", true},
    {"MoveRenames", false, false, false, false, Outcome::kMoved, "X.JOB", false},
    {"MoveToAnotherVolumeCopiesThenDeletes", false, false, false, true, Outcome::kMoved, "X.JOB", false},
    {"MoveToAnotherVolumeHoldingXTakesX1", false, true, false, true, Outcome::kMoved, "X(1).JOB", false},
    {"CopyToAnotherVolume", false, false, true, true, Outcome::kCopied, "X.JOB", true},
};

class StoredJobPlaceTest : public StoredJobFilesTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(StoredJobPlaceTest, PlacesTheJobUnderAFreeNameWithFileAndNameToMatch)
{
    const PlaceCase& row = GetParam();
    const std::string file = Job(A(), "X");
    const std::string target = row.targetIsOwnFolder ? A() : B();
    if (row.targetHoldsX)
        Job(target, "X", "Ander");
    // Taken before Place, because after a move this path no longer leads to the folder.
    const auto sourceIdentity = platform::IdentityOf(A() + "/X.JOB");
    const StoredJobFiles files(JobStoreKind::Jobs(), row.otherVolume ? TwoVolumes() : StoredJobFiles::Seams{});

    const StoredJobFiles::Result result = files.Place(A() + "/X.JOB", file, target, row.copy);

    EXPECT_EQ(result.outcome, row.outcome);
    const std::string placed = target + "/" + row.placed;
    EXPECT_EQ(result.placedAt, placed);
    // Dropping the four characters of ".JOB" turns "X(1).JOB" into "X(1)", the stem that both the
    // inner file and the name stored in it must have.
    const std::string stem = std::string(row.placed).substr(0, std::string(row.placed).size() - 4);
    const std::string placedFile = placed + "/" + stem + ".JOF";
    ASSERT_TRUE(fs::is_regular_file(placedFile));
    EXPECT_EQ(StoredName(placedFile, false), stem);
    // Under the new name X(1) the folder must not keep a file X.JOF beside X(1).JOF; under the
    // name X that file is the job itself.
    EXPECT_EQ(fs::exists(placed + "/X.JOF"), stem == "X");
    EXPECT_EQ(fs::exists(A() + "/X.JOB"), row.sourceStays);
    if (row.sourceStays) {
        // Renaming the copy must not reach back into the source, whose stored name stays X.
        EXPECT_EQ(StoredName(file, false), "X");
    }
    // A move on one volume is a rename: the same folder under its new name.
    if (!row.copy && !row.otherVolume) {
        EXPECT_EQ(platform::IdentityOf(placed), sourceIdentity);
    }
    // The copy's pages came along, and the old folder left no trace.
    EXPECT_TRUE(fs::is_regular_file(placed + "/PageContents/000.JPF/pageThumbnail.jpg"));
    for (const std::string& name : Entries(A()))
        EXPECT_EQ(name.find("folimo-moving"), std::string::npos) << name;
    if (row.targetHoldsX) {
        // The job that held the name first still has its own customer, so it was neither
        // overwritten nor merged with the newcomer.
        EXPECT_NE(NameInFile(target + "/X.JOB/X.JOF").find("Ander"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, StoredJobPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A copy that fails or is cancelled part way, or comes out short.
struct BrokenCopyCase {
    const char* name;
    bool copy;
    // What the replaced copy function returns to Place after it has put some files in the target.
    int answer;
    // Completes the copy but cuts one file, so the copy reports success while its contents are
    // incomplete.
    bool shorten;
};

void PrintTo(const BrokenCopyCase& row, std::ostream* out) { *out << row.name; }

// The first four rows end with an error or a cancel after a partial copy. The last answers kOk, so
// Place can only refuse it by looking at what arrived.
const BrokenCopyCase kBrokenCopies[] = {
    {"ACopyThatFails", true, platform::ShellFiles::kIoError, false},
    {"ACancelledCopy", true, platform::ShellFiles::kCancelled, false},
    {"AMoveWhoseCopyFails", false, platform::ShellFiles::kIoError, false},
    {"AMoveWhoseCopyIsCancelled", false, platform::ShellFiles::kCancelled, false},
    {"AMoveWhoseCopyComesOutShort", false, platform::ShellFiles::kOk, true},
};

class StoredJobBrokenCopyTest : public StoredJobFilesTest, public ::testing::WithParamInterface<BrokenCopyCase> {};

TEST_P(StoredJobBrokenCopyTest, LeavesTheSourceAndNoPartOfTheCopy)
{
    const BrokenCopyCase& row = GetParam();
    const std::string file = Job(A(), "X");
    // With X taken in B, what is left of a failed copy would stand beside this job and show up in
    // the listing of B.
    Job(B(), "X", "Ander");
    const std::string before = NameInFile(file);
    // On a single volume a move is a rename and would not call copyTree at all; two volumes force
    // the moves through the copy.
    StoredJobFiles::Seams seams = TwoVolumes();
    seams.copyTree = [row](const std::string& from, const std::string& to) {
        // Part of the folder arrives before the copy ends.
        fs::create_directories(to + "/PageContents");
        fs::copy_file(from + "/X.JOF", to + "/X.JOF");
        if (row.shorten) {
            // X.JOF is already there from the step above, and without skip_existing the recursive
            // copy would throw on it.
            fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing);
            fs::resize_file(to + "/PageContents/000.JPF/pageThumbnail.jpg", 10);
        }
        return row.answer;
    };
    const StoredJobFiles files(JobStoreKind::Jobs(), seams);

    const StoredJobFiles::Result result = files.Place(A() + "/X.JOB", file, B(), row.copy);

    EXPECT_EQ(result.outcome, Outcome::kFailed);
    // The source file is compared byte for byte, so even a changed name inside it would be
    // noticed.
    EXPECT_EQ(NameInFile(file), before);
    EXPECT_TRUE(fs::is_regular_file(A() + "/X.JOB/PageContents/000.JPF/pageThumbnail.jpg"));
    EXPECT_EQ(Entries(A()), std::vector<std::string>{"X.JOB"});
    EXPECT_EQ(Entries(B()), std::vector<std::string>{"X.JOB"});
}

INSTANTIATE_TEST_SUITE_P(Rows, StoredJobBrokenCopyTest, ::testing::ValuesIn(kBrokenCopies),
                         [](const auto& row) { return std::string(row.param.name); });

// The source of a move to another volume goes only once the copy is on the
// disk; a copy that cannot be synced is taken back instead.
TEST_F(StoredJobFilesTest, AMoveToAnotherVolumeDeletesNothingBeforeTheCopyIsSynced)
{
    // Takes the place of the disk sync for this thread, notes the paths it is given and answers
    // success or failure as the round asks.
    struct Recording : platform::DiskSync {
        bool fails = false;
        std::vector<std::string> synced;
        const std::string* source = nullptr;
        bool sourceWasThere = false;
        bool SyncFileSystem(const std::string& path) override
        {
            synced.push_back(path);
            // Looked up during the call itself, since the order of sync and delete cannot be seen
            // once Place has returned.
            sourceWasThere = fs::exists(*source);
            return !fails;
        }
    };
    const std::string file = Job(A(), "X");
    const std::string source = A() + "/X.JOB";
    const StoredJobFiles files(JobStoreKind::Jobs(), TwoVolumes());
    // The failing round comes first because it leaves the source in place for the second. The
    // other way round, the source would already have moved to B.
    for (const bool fails : {true, false}) {
        Recording sync;
        sync.fails = fails;
        sync.source = &source;
        platform::DiskSync* before = platform::DiskSync::InstalledOnThisThread();
        platform::DiskSync::InstallOnThisThread(&sync);
        const StoredJobFiles::Result result = files.Place(source, file, B(), false);
        // The earlier sync is put back before the local one goes out of scope, so the thread is
        // not left with a dangling pointer.
        platform::DiskSync::InstallOnThisThread(before);
        // One sync is expected, and it is given the folder of the finished copy.
        EXPECT_EQ(sync.synced, std::vector<std::string>{B() + "/X.JOB"});
        EXPECT_TRUE(sync.sourceWasThere);
        EXPECT_EQ(result.outcome, fails ? Outcome::kFailed : Outcome::kMoved);
        EXPECT_EQ(fs::exists(source), fails);
        EXPECT_EQ(fs::exists(B() + "/X.JOB"), !fails);
    }
}

// The copy reports how far it is to the window and stops when the user
// says so, taking back what it copied; the source stays.
TEST_F(StoredJobFilesTest, TheCopyReportsItsBytesAndStopsWhenTheUserSaysSo)
{
    // Keeps the range and the positions in the order they arrive; texts and pumping play no part
    // in this test.
    struct Sink : platform::ProgressSink {
        int range = 0;
        std::vector<int> positions;
        void SetRange(int r) override { range = r; }
        void SetPosition(int p) override { positions.push_back(p); }
        void SetText(const std::string&) override {}
        void Pump() override {}
    };
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "whole");
        // The round that runs to the end leaves X.JOB in B, which would make the next one place
        // its copy as X(1).JOB.
        fs::remove_all(B());
        fs::create_directories(B());
        // Written anew in each round, because the first one moves the job out of A.
        const std::string file = Job(A(), "X");
        Sink sink;
        // The callable is the user's answer. In the second round it says stop from the first time
        // it is asked.
        StoredItemCopyProgress report(sink, [stop] { return stop; });
        StoredJobFiles::Seams seams = TwoVolumes();
        // Only the address is handed over, so report and the sink behind it must live until Place
        // has returned.
        seams.progress = &report;
        const StoredJobFiles files(JobStoreKind::Jobs(), seams);

        const StoredJobFiles::Result result = files.Place(A() + "/X.JOB", file, B(), false);

        EXPECT_EQ(result.outcome, stop ? Outcome::kFailed : Outcome::kMoved);
        EXPECT_EQ(sink.range, 100);
        ASSERT_FALSE(sink.positions.empty());
        // Positions may repeat but must not go back; with a range of 100, a whole copy ends at
        // exactly 100.
        EXPECT_TRUE(std::is_sorted(sink.positions.begin(), sink.positions.end()));
        if (stop) {
            EXPECT_TRUE(fs::is_regular_file(file));
            EXPECT_EQ(Entries(A()), std::vector<std::string>{"X.JOB"});
            EXPECT_EQ(Entries(B()), std::vector<std::string>{});
        } else {
            EXPECT_EQ(sink.positions.back(), 100);
            EXPECT_TRUE(fs::is_regular_file(B() + "/X.JOB/X.JOF"));
        }
    }
}

TEST_F(StoredJobFilesTest, ATargetThatIsNoFolderOrLiesInsideTheJobIsRefused)
{
    const std::string file = Job(A(), "X");
    fs::create_directories(A() + "/X.JOB/Binnen");
    const StoredJobFiles files(JobStoreKind::Jobs());
    // The targets are the job's own folder, a folder inside it and a path that does not exist. The
    // first two would put the job inside itself.
    for (const std::string& target : {A() + "/X.JOB", A() + "/X.JOB/Binnen", B() + "/Nergens"}) {
        EXPECT_EQ(files.Place(A() + "/X.JOB", file, target, false).outcome, Outcome::kFailed) << target;
        // A copy is refused on the same grounds as a move, though it would leave the source where
        // it is.
        EXPECT_EQ(files.Place(A() + "/X.JOB", file, target, true).outcome, Outcome::kFailed) << target;
    }
    EXPECT_EQ(Entries(A()), std::vector<std::string>{"X.JOB"});
    EXPECT_EQ(Entries(A() + "/X.JOB/Binnen"), std::vector<std::string>{});
    EXPECT_EQ(StoredName(file, false), "X");
}

TEST_F(StoredJobFilesTest, ATemplateCopiedBesideItselfIsRenamedWithItsFileAndName)
{
    const std::string file = Template(A(), "Kerst");
    const StoredJobFiles files(JobStoreKind::SetTemplates());

    const StoredJobFiles::Result result = files.Place(A() + "/Kerst.STF", file, A(), true);

    EXPECT_EQ(result.outcome, Outcome::kCopied);
    // Entries sorts by name and K comes before P, so the template file stands ahead of any
    // PageContents folder.
    EXPECT_EQ(Entries(A() + "/Kerst(1).STF").front(), "Kerst(1).TOF");
    EXPECT_EQ(StoredName(A() + "/Kerst(1).STF/Kerst(1).TOF", true), "Kerst(1)");
    EXPECT_EQ(StoredName(file, true), "Kerst");
}

// Changing the information of job "A" in folder A.
struct InfoCase {
    const char* name;
    const char* newName;
    const char* folderAfter;
};

void PrintTo(const InfoCase& row, std::ostream* out) { *out << row.name; }

// The first row keeps the name, so only the texts change. The last goes from "A" to "a", which
// must show in the folder, the file and the stored name alike.
const InfoCase kInfoCases[] = {
    {"ACommentOnlyChangeRewritesInPlace", "A", "A.JOB"},
    {"ANewNameRenamesFolderAndFile", "B", "B.JOB"},
    {"ACaseOnlyChangeRenamesFolderAndFile", "a", "a.JOB"},
};

class StoredJobInfoTest : public StoredJobFilesTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(StoredJobInfoTest, WritesTheTextsAndKeepsFolderFileAndNameAgreeing)
{
    const InfoCase& row = GetParam();
    const std::string file = Job(A(), "A");
    CFLAttrJob record;
    std::string thumbnail;
    ASSERT_TRUE(JobStoreKind::Jobs().read(file, &record, &thumbnail));

    ASSERT_TRUE(StoredJobInfo::Change(record, false, {row.newName, "Pietersen", "Winter"}));

    const std::string stem = row.newName;
    const std::string written = A() + "/" + row.folderAfter + "/" + stem + ".JOF";
    EXPECT_EQ(Entries(A()), std::vector<std::string>{row.folderAfter});
    std::vector<std::string> inside{stem + ".JOF", "PageContents"};
    // Uppercase sorts before lowercase, so A.JOF comes before PageContents but a.JOF after it;
    // sorting the expected names covers both.
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(Entries(A() + "/" + row.folderAfter), inside);
    // The record passed in must follow the rename as well, or its holder would go on using a path
    // that is gone.
    EXPECT_STREQ(record.GetJobFilePath(), written.c_str());
    EXPECT_STREQ(record.GetJobName(), row.newName);
    CFLAttrJob reread;
    ASSERT_TRUE(JobStoreKind::Jobs().read(written, &reread, &thumbnail));
    const StoredJobInfo::Texts texts = StoredJobInfo::Of(reread, false);
    EXPECT_EQ(texts.name, row.newName);
    EXPECT_EQ(texts.customerName, "Pietersen");
    EXPECT_EQ(texts.comment, "Winter");
    // Only texts were changed, so the single page of the job must survive the rewriting.
    EXPECT_EQ(reread.GetPageCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, StoredJobInfoTest, ::testing::ValuesIn(kInfoCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Each failure leaves A.JOB/A.JOF as it was and gives the record its old
// texts back.
class StoredJobInfoFailureTest : public StoredJobFilesTest {
protected:
    void SetUp() override
    {
        // The base part comes first, since it registers the storage and makes folder A, and
        // writing the job needs both.
        StoredJobFilesTest::SetUp();
        file_ = Job(A(), "A");
        std::string thumbnail;
        ASSERT_TRUE(JobStoreKind::Jobs().read(file_, &record_, &thumbnail));
        before_ = NameInFile(file_);
    }
    // `folders` is the full expected listing of A. The listing of A.JOB is compared whole too, so
    // a backup left beside A.JOF counts as a change.
    void ExpectNothingChanged(const std::vector<std::string>& folders)
    {
        EXPECT_EQ(Entries(A()), folders);
        EXPECT_EQ(Entries(A() + "/A.JOB"), (std::vector<std::string>{"A.JOF", "PageContents"}));
        EXPECT_EQ(NameInFile(file_), before_);
        EXPECT_STREQ(record_.GetJobName(), "A");
        EXPECT_STREQ(record_.GetCustomerName(), "Jansen");
        EXPECT_STREQ(record_.GetComment(), "Zomer");
        EXPECT_STREQ(record_.GetJobFilePath(), file_.c_str());
    }

    std::string file_;
    CFLAttrJob record_;
    std::string before_;
};

TEST_F(StoredJobInfoFailureTest, ANameTakenByAnotherJob)
{
    Job(A(), "B", "Ander");
    EXPECT_FALSE(StoredJobInfo::Change(record_, false, {"B", "Pietersen", "Winter"}));
    ExpectNothingChanged({"A.JOB", "B.JOB"});
    EXPECT_NE(NameInFile(A() + "/B.JOB/B.JOF").find("Ander"), std::string::npos);
}

TEST_F(StoredJobInfoFailureTest, ABackupThatCannotBeMadeForWantOfPermission)
{
    // The superuser is not held back by the missing write permission, so the backup would succeed
    // and the test would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    // Without write permission on the folder no new entry can be made in it, although A.JOF itself
    // can still be read.
    fs::permissions(A() + "/A.JOB", fs::perms::owner_write, fs::perm_options::remove);
    const bool changed = StoredJobInfo::Change(record_, false, {"B", "Pietersen", "Winter"});
    // Given back before any check, so that the temporary directory can be removed even when a
    // check fails.
    fs::permissions(A() + "/A.JOB", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(changed);
    ExpectNothingChanged({"A.JOB"});
}

TEST_F(StoredJobInfoFailureTest, ABackupLeftFromBeforeIsNeitherReplacedNorTaken)
{
    // Whatever an earlier failure left under the backup's name may be the
    // only good copy.
    jobstore::WriteBytes(file_ + ".bkp", "older");
    EXPECT_FALSE(StoredJobInfo::Change(record_, false, {"B", "Pietersen", "Winter"}));
    EXPECT_EQ(NameInFile(file_ + ".bkp"), "older");
    // The planted backup has to go first, because ExpectNothingChanged accepts no extra file in
    // A.JOB.
    fs::remove(file_ + ".bkp");
    ExpectNothingChanged({"A.JOB"});
}

TEST_F(StoredJobInfoFailureTest, AFileThatCannotBeWrittenIsRestoredFromTheBackup)
{
    // Without the storage no file is written.
    CFLStorageServices::Register(nullptr);
    EXPECT_FALSE(StoredJobInfo::Change(record_, false, {"B", "Pietersen", "Winter"}));
    // These checks read raw bytes and the record in memory, so they work without a registered
    // storage.
    ExpectNothingChanged({"A.JOB"});
}

TEST_F(StoredJobFilesTest, ATemplateRenamedGetsItsFolderFileAndName)
{
    const std::string file = Template(A(), "Kerst");
    CFLAttrJob record;
    std::string thumbnail;
    ASSERT_TRUE(JobStoreKind::SetTemplates().read(file, &record, &thumbnail));

    // The second argument marks the record as a template, so the new name goes to Winter.STF and
    // Winter.TOF.
    ASSERT_TRUE(StoredJobInfo::Change(record, true, {"Winter", "Jansen", "Sneeuw"}));

    EXPECT_EQ(Entries(A()), std::vector<std::string>{"Winter.STF"});
    const std::string written = A() + "/Winter.STF/Winter.TOF";
    CFLAttrJob reread;
    ASSERT_TRUE(JobStoreKind::SetTemplates().read(written, &reread, &thumbnail));
    const StoredJobInfo::Texts texts = StoredJobInfo::Of(reread, true);
    EXPECT_EQ(texts.name, "Winter");
    EXPECT_EQ(texts.customerName, "Jansen");
    EXPECT_EQ(texts.comment, "Sneeuw");
    std::string path;
    // A template's path is asked from its template attributes, not through GetJobFilePath as for a
    // job.
    ASSERT_TRUE(record.GetTemplateAttr()->GetTemplateFilePath(&path));
    EXPECT_EQ(path, written);
}

}  // namespace
