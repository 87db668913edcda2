/*
 * Puts whole template folders of the previous version through the conversion and looks at what
 * lands in the open job. The conversion tests share one order: write a crafted template, open an
 * empty job, convert, then read the layout frame of each job page and compare its file with the
 * bytes that went in. Converted frames pass through the V1_TempList staging folder, so several
 * tests also count the files there. The paper test at the end stands apart: it needs no open job
 * and checks only the paper derived from a job file's layout numbers.
 */
#include "model/CFLPageStateNotify.h"
#include "model/CFLPageStateObserver.h"
#include "model/items/CFLItemImage.h"
#include "storage/previous/CFLV1TempInfo.h"
#include "storage/previous/CFrameItem.h"
#include "storage/previous/CPrintProduct.h"
#include "storage/previous/PreviousTemplateConversion.h"

#include "JobMgrFixture.h"
#include "model/PageFakes.h"
#include "support/CraftedInputs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace jobmgrtest;
using namespace crafted::previous;

namespace {

// The page edit services with a plain add command, so a converted frame
// lands on its page as the editor's add command puts it there.
struct AddingPageEditServices : ViewPageEditServices {
    // Ownership of the trackers passes on to the command; the flag makes no difference here.
    std::unique_ptr<CFLAbstractCommand> NewAddItemCommand(OwnedTrackers trackers, bool) override
    {
        return std::make_unique<FakeAddItemCommand>(std::move(trackers));
    }
};

// A layout frame of the current page and what it names.
struct FrameOnPage {
    // Empty both for a page without a layout frame and for a frame whose item is not an image with
    // a file, so the tests read an empty path as "nothing converted here".
    std::string path;
    std::size_t windows = 0;
};

class PreviousConversionTest : public JobMgrFixture {
protected:
    void SetUp() override
    {
        JobMgrFixture::SetUp();
        // Comes after the base set-up, so that a registration made there cannot replace this one.
        CFLPageEditServices::Register(&adding_);
    }

    std::string V1Temp() const { return root_ + "/work/V1_TempList"; }
    std::string TemplateFolder(const std::string& name) const { return root_ + "/old/" + name; }

    // A frame of our format in an image block: 60 x 84 pixels at 72 dpi with
    // two windows, its colour telling the templates apart.
    static QByteArray Frame(int shade)
    {
        // Frame(1) and Frame(2) hold the same picture but differ by one byte in length, so
        // comparing bytes tells which template a staged file came from.
        QByteArray dnf = DnfFrame(60, 84, {QRect(5, 5, 20, 30), QRect(35, 40, 20, 30)});
        dnf.append(QByteArray(shade, '\0'));  // after the PNG's end: read as the same picture
        // The block states five times the picture's size, 300 x 420 for 60 x 84.
        return ImageBlock(60 * 5, 84 * 5, dnf);
    }

    // Page 1 one frame; page 2 two frames (a page holds one); page 3 an
    // unknown item, a text and a frame.
    void WriteTemplate(const std::string& name, int shade)
    {
        JobFileContents contents;
        // Page 2 is named with a backslash but written below with a slash, so the conversion has
        // to match the one to the other.
        contents.pages = {QStringLiteral("PAGE1.FLD"), QStringLiteral("sub\\PAGE2.FLD"), QStringLiteral("PAGE3.FLD")};
        const std::string folder = TemplateFolder(name);
        ASSERT_TRUE(WriteFile(folder + "/FOLIMO.JOF", crafted::previous::JobFile(contents).bytes.toStdString()));
        // Item type 2 has no class in CItem::Create. It stands first on its page, so a reader that
        // gave up at an unknown item would miss the frame behind it.
        ItemRecord unknown{2, Tag("FLUI") + QByteArray(20, '\0'), {}, 6};
        // Four frames go in but three pages can take one each, hence the three staging files the
        // tests expect.
        const std::vector<std::vector<ItemRecord>> pages = {
            {FrameItem(Frame(shade))},
            {FrameItem(Frame(shade)), FrameItem(Frame(shade))},
            {unknown, TextItem(QStringLiteral("tekst")), FrameItem(Frame(shade))},
        };
        const char* files[] = {"/PAGE1.FLD", "/sub/PAGE2.FLD", "/PAGE3.FLD"};
        for (std::size_t i = 0; i < pages.size(); ++i)
            ASSERT_TRUE(WriteFile(folder + files[i], PageFile(pages[i]).bytes.toStdString()));
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The conversion answers
    // 1 even when single pages could not be read, so callers have to look at the pages themselves.
    void Convert(const std::string& name)
    {
        CPrintProduct product(TemplateFolder(name));
        ASSERT_EQ(product.ReadJobFile(), 0);
        ASSERT_EQ(ConvertPreviousTemplatePages(controller_, product, nullptr), 1);
    }

    std::vector<FrameOnPage> LayoutFrames() const
    {
        std::vector<FrameOnPage> frames;
        for (int i = 0; i < OpenJob()->GetPageCount(); ++i) {
            CFLAbstractTracker* tracker = nullptr;
            if (OpenJob()->GetPage(i)->GetLayoutFrame(&tracker) != kCmdOk) {
                // The empty entry keeps the index in the vector equal to the page index.
                frames.push_back({});
                continue;
            }
            CFLAbstractItem* item = nullptr;
            tracker->GetItem(&item);
            auto* image = dynamic_cast<CFLItemImage*>(item);
            auto* layout = dynamic_cast<CFLTrackerLayoutFrame*>(tracker);
            frames.push_back({image && image->GetFilePath() ? image->GetFilePath() : "",
                              layout ? layout->GetPhotoWindowRects().size() : 0});
        }
        return frames;
    }

    // Registered by address in SetUp, so it has to live as long as the test body that converts.
    AddingPageEditServices adding_;
};

TEST_F(PreviousConversionTest, EachPageGetsItsFrameFromAStagingFileOfItsOwn)
{
    WriteTemplate("P19A", 1);
    MakeEmptyJob("Oud", 3);
    Convert("P19A");
    // The conversion goes through the pages but ends on the first one. The observer test relies on
    // this when it selects page 1 as a real change.
    EXPECT_EQ(controller_->GetCurrentPageIndex(), 0);

    const std::vector<FrameOnPage> frames = LayoutFrames();
    ASSERT_EQ(frames.size(), 3u);
    std::set<std::string> paths;
    for (const FrameOnPage& frame : frames) {
        EXPECT_EQ(fs::path(frame.path).parent_path(), fs::path(V1Temp()));
        EXPECT_EQ(frame.windows, 2u);
        // The stream starts 48 bytes into the image block, so the staged file must be the stream
        // alone, byte for byte, without the block's header.
        EXPECT_EQ(ReadFile(frame.path), Frame(1).mid(48).toStdString());
        paths.insert(frame.path);
    }
    // The set drops duplicates: three entries mean that no two pages share a staging file.
    EXPECT_EQ(paths.size(), 3u);
    // The second frame of page 2 was refused before it was staged.
    EXPECT_EQ(Entries(V1Temp()).size(), 3u);

    // A page that has its layout frame refuses the next one: 482.
    ASSERT_TRUE(controller_->SelectPage(1));
    CFLV1TempInfo reader;
    // Page index 1 already holds its frame, so both frames in the file are refused, and the count
    // below shows that neither left a file.
    EXPECT_EQ(reader.ReadFile(TemplateFolder("P19A") + "/sub/PAGE2.FLD", controller_), CFLV1TempInfo::kItemsFailed);
    EXPECT_EQ(Entries(V1Temp()).size(), 3u);

    // A second conversion stages under new names and leaves the first job's files alone.
    const auto firstFiles = FolderBytes(V1Temp());
    WriteTemplate("P19B", 2);
    MakeEmptyJob("Nieuw", 3);
    Convert("P19B");
    // The first job was never saved, so its frames still depend on these staged files; overwriting
    // one would change that job's picture.
    for (const auto& [name, bytes] : firstFiles)
        EXPECT_EQ(ReadFile(V1Temp() + "/" + name), bytes) << name;
    for (const FrameOnPage& frame : LayoutFrames()) {
        EXPECT_EQ(firstFiles.count(fs::path(frame.path).filename().string()), 0u);
        EXPECT_EQ(ReadFile(frame.path), Frame(2).mid(48).toStdString());
    }
}

// The conversion may run on a worker: it tells no window (the observers are
// windows) of the pages it goes through; once it has ended, changes are
// told again.
TEST_F(PreviousConversionTest, TheConversionTellsNoObserverUntilItHasEnded)
{
    // Keeps the codes in order of arrival, so the test can check both their number and their
    // values.
    struct Heard : CFLPageStateObserver {
        void OnNotify(int code) override { codes.push_back(code); }
        std::vector<int> codes;
    } observer;
    WriteTemplate("P19A", 1);
    MakeEmptyJob("Oud", 3);
    ASSERT_TRUE(controller_->AttachObserver(&observer));
    Convert("P19A");
    EXPECT_TRUE(observer.codes.empty());
    for (const FrameOnPage& frame : LayoutFrames())
        EXPECT_FALSE(frame.path.empty());

    ASSERT_TRUE(controller_->SelectPage(1));
    // Comparing the whole vector also rules out notices held back during the conversion and
    // delivered late.
    EXPECT_EQ(observer.codes, std::vector<int>{kPageStatePageChanged});
    // The observer is a local of this test, so it must be detached before it goes out of scope.
    controller_->DetachObserver(&observer);
}

TEST_F(PreviousConversionTest, AConvertedJobIsSavedWithItsFramesInThePageFolders)
{
    WriteTemplate("P19A", 1);
    MakeEmptyJob("Oud", 3);
    Convert("P19A");
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    // Opening the job again makes the frames below come from the saved file instead of the
    // trackers still in memory.
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Oud").c_str(), false), kJobMgrOk);

    const std::vector<FrameOnPage> frames = LayoutFrames();
    ASSERT_EQ(frames.size(), 3u);
    std::set<std::string> paths;
    for (const FrameOnPage& frame : frames) {
        SCOPED_TRACE(frame.path);
        EXPECT_EQ(frame.windows, 2u);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // path begins with the job's folder.
        EXPECT_EQ(frame.path.rfind(JobFolder("Oud"), 0), 0u) << "the frame file now lies in the job";
        EXPECT_EQ(ReadFile(frame.path), Frame(1).mid(48).toStdString());
        paths.insert(frame.path);
    }
    EXPECT_EQ(paths.size(), 3u);
}

TEST_F(PreviousConversionTest, APageFileThatCannotBeReadLeavesItsPageEmpty)
{
    WriteTemplate("P19A", 1);
    fs::remove(TemplateFolder("P19A") + "/sub/PAGE2.FLD");
    // A page name that leads out of the template folder is not read either.
    JobFileContents contents;
    // Seen from P19C, the second name leads to a page file that exists and holds a good frame. An
    // empty page therefore shows that the name was refused, not that the file was missing.
    contents.pages = {QStringLiteral("PAGE1.FLD"), QStringLiteral("..\\P19A\\PAGE1.FLD")};
    ASSERT_TRUE(WriteFile(TemplateFolder("P19C") + "/FOLIMO.JOF", crafted::previous::JobFile(contents).bytes.toStdString()));
    ASSERT_TRUE(WriteFile(TemplateFolder("P19C") + "/PAGE1.FLD", ReadFile(TemplateFolder("P19A") + "/PAGE1.FLD")));

    MakeEmptyJob("Oud", 3);
    Convert("P19A");
    std::vector<FrameOnPage> frames = LayoutFrames();
    EXPECT_FALSE(frames[0].path.empty());
    // The pages on either side still get their frames: one unreadable page does not stop the
    // conversion.
    EXPECT_TRUE(frames[1].path.empty());
    EXPECT_FALSE(frames[2].path.empty());

    MakeEmptyJob("Ander", 3);
    Convert("P19C");
    frames = LayoutFrames();
    EXPECT_FALSE(frames[0].path.empty());
    EXPECT_TRUE(frames[1].path.empty());
    EXPECT_TRUE(frames[2].path.empty()) << "the job's third page has no page in the template";
}

TEST_F(PreviousConversionTest, FramesThatCannotBeConvertedLeaveNoStagingFile)
{
    MakeEmptyJob("Oud", 1);
    // With a job open and a page selected that could take a frame, a failure below can only come
    // from the frame data.
    ASSERT_TRUE(controller_->SelectPage(0));
    // The block around it is well formed; only the stream inside is no frame.
    const QByteArray notAFrame = ImageBlock(10, 10, QByteArray("no picture"));
    QByteArray shortData = Frame(1);
    struct Row {
        const char* name;
        ItemRecord record;
    };
    const Row rows[] = {
        {"stream that is no frame", FrameItem(notAFrame)},
        {"stream kind 1", FrameItem(ImageBlock(10, 10, DnfFrame(10, 10, {}), 1, 1))},
        {"stream offset past the data", FrameItem(ImageBlock(10, 10, DnfFrame(10, 10, {}), 1, 0, 0x7FFFFFFF))},
        {"data length past the file", [] {
             ItemRecord record = FrameItem(ImageBlock(10, 10, DnfFrame(10, 10, {})));
             // Offset 14 of the record holds the data length. Here it claims far more than the
             // page file has; the next row sets it to -1.
             PutLittle32(&record.bytes, 14, 0x7FFFFFFF);
             return record;
         }()},
        {"negative data length", [] {
             ItemRecord record = FrameItem(ImageBlock(10, 10, DnfFrame(10, 10, {})));
             PutLittle32(&record.bytes, 14, 0xFFFFFFFF);
             return record;
         }()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray page = PageFile({row.record}).bytes;
        CFLV1TempInfo reader;
        EXPECT_EQ(reader.ReadPageData(page.constData(), static_cast<std::size_t>(page.size()), controller_),
                  CFLV1TempInfo::kItemsFailed);
        // Checked after each row, so a file left by one damaged frame is reported under that row's
        // name.
        EXPECT_TRUE(Entries(V1Temp()).empty());
        CFLAbstractTracker* frame = nullptr;
        EXPECT_NE(OpenJob()->GetPage(0)->GetLayoutFrame(&frame), kCmdOk);
    }
}

TEST(PreviousPaperTest, TheTemplatesLayoutBecomesTheJobsPaper)
{
    struct Row {
        const char* name;
        std::int32_t kind;
        std::int32_t paper;
        std::int32_t orientation;
        std::int32_t a;
        std::int32_t b;
        JobPaperInfo expected;
    };
    // The orientation number decides which side is the width, not the order of the sides: 2970 x
    // 2100 with orientation 1 still gives 21000 x 29700. Sides come out multiplied by ten. Kind 1
    // on paper 18 swaps them afterwards, so 6096 x 9144 becomes 91440 x 60960 and landscape.
    const Row rows[] = {
        {"portrait A4", 0, 19, 1, 2100, 2970, {21000, 29700, "", kPaperPortrait, kViewSinglePage, 0}},
        {"portrait, sides the other way", 0, 19, 1, 2970, 2100, {21000, 29700, "", kPaperPortrait, 0, 0}},
        {"landscape", 0, 19, 0, 2100, 2970, {29700, 21000, "", kPaperLandscape, 0, 0}},
        {"kind 1 on paper 18 turns round", 1, 18, 1, 6096, 9144, {91440, 60960, "", kPaperLandscape, 0, 0}},
        {"kind 1 elsewhere does not", 1, 19, 1, 2100, 2970, {21000, 29700, "", kPaperPortrait, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        JobFileContents contents;
        contents.kind = row.kind;
        contents.layout[0] = row.paper;
        contents.layout[2] = row.orientation;
        contents.layout[6] = row.a;
        contents.layout[7] = row.b;
        const QByteArray bytes = crafted::previous::JobFile(contents).bytes;
        CPrintProduct product;
        ASSERT_EQ(product.ReadJobBytes(bytes.constData(), static_cast<std::size_t>(bytes.size())), 0);
        JobPaperInfo info = MakePreviousPaperInfo(product);
        // The size name is left out of the comparison; the expected rows carry an empty one.
        info.sizeName.clear();
        EXPECT_EQ(info, row.expected);
    }
}

}  // namespace
