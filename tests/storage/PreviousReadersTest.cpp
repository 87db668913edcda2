/*
 * Feeds crafted bytes straight to the single readers of the previous version's files and pins down
 * the code each kind of damage gives. Job files, page files and image blocks follow one pattern:
 * build a good file, overwrite one number or cut the end, and compare the answer with a table row.
 * No job is open here, so frames cannot be placed and page reading runs with a null controller.
 * The remaining tests cover the memory handle that holds item data and the geometry of the items.
 */
#include "storage/previous/CFLV1Handle.h"
#include "storage/previous/CFLV1TempInfo.h"
#include "storage/previous/CItem.h"
#include "storage/previous/CPrintProduct.h"
#include "storage/previous/ImageBlock.h"

#include "support/CraftedInputs.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace crafted::previous;
using crafted::AppendLittle32;

int ReadJob(const QByteArray& bytes, CPrintProduct* product)
{
    return product->ReadJobBytes(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Takes the bytes by value, so the good file stays intact for the next row and calls can be nested
// to damage two fields at once.
QByteArray WithInt(QByteArray bytes, int at, std::uint32_t value)
{
    PutLittle32(&bytes, at, value);
    return bytes;
}

TEST(PreviousJobFileTest, ACompleteFileIsReadWithItsPagesAndTexts)
{
    JobFileContents contents;
    contents.kind = 1;
    // The names come back as stored, backslash included; nothing is translated at this level.
    contents.pages = {QStringLiteral("P19A\\001.FLD"), QStringLiteral("002.FLD")};
    // A text that fills its field has no NUL and is read in full.
    contents.texts[1] = QString(32, u'ë');
    CPrintProduct product;
    ASSERT_EQ(ReadJob(JobFile(contents).bytes, &product), 0);
    EXPECT_EQ(product.GetKind(), 1);
    EXPECT_EQ(product.GetShortText(), "kort");
    EXPECT_EQ(product.GetText1(), "Titel");
    EXPECT_EQ(product.GetText2(), QString(32, u'ë').toStdString());
    EXPECT_EQ(product.GetText4(), "Vier");
    CPageLayoutInfo layout;
    product.GetLayoutInfo(&layout);
    EXPECT_EQ(layout.GetValue(CPageLayoutInfo::kPaperNumber), 19);
    EXPECT_EQ(layout.GetValue(CPageLayoutInfo::kSideB), 2970);
    ASSERT_EQ(product.GetPageCount(), 2);
    EXPECT_EQ(product.GetPage(1)->GetFileName(), "P19A\\001.FLD");
    EXPECT_EQ(product.GetPage(2)->GetFileName(), "002.FLD");
    // Page numbers run from 1 to the page count; either side of that gives null instead of reading
    // outside the list.
    EXPECT_EQ(product.GetPage(0), nullptr);
    EXPECT_EQ(product.GetPage(3), nullptr);
}

TEST(PreviousJobFileTest, EveryDamageGives38AndAnEmptyProduct)
{
    JobFileContents two;
    two.pages = {QStringLiteral("1.FLD"), QStringLiteral("2.FLD")};
    const QByteArray good = JobFile(two).bytes;
    JobFileContents lower;
    lower.signature = QStringLiteral("Folimo_Job_File");
    JobFileContents version101;
    version101.version = 101;
    JobFileContents version100;
    version100.version = 100;
    JobFileContents none;
    struct Row {
        const char* name;
        QByteArray bytes;
        int expected;
        int pages;
    };
    // The page count stands at offset 1232 and each page entry takes 540 bytes. A count of
    // 0x80000000 times 540 is a multiple of 2^32, so a product kept in 32 bits would be 0 and seem
    // to fit into any file.
    const Row rows[] = {
        {"version 100", JobFile(version100).bytes, 0, 0},
        {"no pages", JobFile(none).bytes, 0, 0},
        {"signature in another case", JobFile(lower).bytes, 38, 0},
        {"version 101", JobFile(version101).bytes, 38, 0},
        {"ends inside a page entry", good.left(good.size() - 100), 38, 0},
        {"ends inside the texts", good.left(900), 38, 0},
        {"negative page count", WithInt(good, 1232, 0xFFFFFFFF), 38, 0},
        {"page count beyond the file", WithInt(good, 1232, 3), 38, 0},
        {"huge page count", WithInt(good, 1232, 0x7FFFFFFF), 38, 0},
        {"page count that overflows n x 540", WithInt(good, 1232, 0x80000000), 38, 0},
        {"empty", QByteArray(), 38, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPrintProduct product;
        // Each row reuses a product that already holds two pages and texts, so anything left over
        // from the good file shows up after the second read.
        ASSERT_EQ(ReadJob(good, &product), 0);
        EXPECT_EQ(ReadJob(row.bytes, &product), row.expected);
        EXPECT_EQ(product.GetPageCount(), row.pages);
        // Accepted files bring texts of their own, so only refused ones must leave the text empty.
        if (row.expected != 0) {
            EXPECT_EQ(product.GetText1(), "");
        }
    }
}

TEST(PreviousJobFileTest, AMissingFileGives38)
{
    QTemporaryDir dir;
    CPrintProduct product(dir.path().toStdString());
    // The folder exists but is empty, so 38 stands for a missing job file as well as for a damaged
    // one.
    EXPECT_EQ(product.ReadJobFile(), 38);
    // Made on Windows: the name in another case is found.
    ASSERT_TRUE(testfiles::WriteFile(dir.path().toStdString() + "/folimo.jof", JobFile({}).bytes.toStdString()));
    // The same product reads again after its failure, so a failed read does not block a later one.
    EXPECT_EQ(product.ReadJobFile(), 0);
}

// Passes no controller, so items are parsed but a frame has no page to go to.
int ReadPage(const CraftedFile& file)
{
    CFLV1TempInfo reader;
    return reader.ReadPageData(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size()), nullptr);
}

QByteArray BrokenImage()
{
    ItemRecord image = ImageItem();
    // Offset 10 in the record is offset 4 counted behind its first six bytes. The length 580 is
    // one too small: 580 - 581 gives -1, which would turn into a huge size if taken as unsigned.
    PutLittle32(&image.bytes, 10, 580);  // "(length at offset 4) - 581" would be -1
    return image.bytes;
}

TEST(PreviousPageFileTest, PageCodesFollowTheHeaderTableAndRecords)
{
    const std::vector<ItemRecord> items = {ImageItem(), TextItem(QStringLiteral("tekst")), ClipartItem(true),
                                           ClipartItem(false)};
    const CraftedFile good = PageFile(items);
    // Each table entry takes 8 bytes: the item type, then at +4 the offset of its record. The rows
    // below damage the first entry through this position.
    const int itemTable = good.boundaries[9];
    ItemRecord negativeText = TextItem(QStringLiteral("x"));
    PutLittle32(&negativeText.bytes, 14, 0xFFFFFFFF);
    ItemRecord hugeText = TextItem(QStringLiteral("x"));
    PutLittle32(&hugeText.bytes, 14, 0x7FFFFFFF);
    ItemRecord clipartWithBrokenImage = ClipartItem(false);
    // Sets the number 32 bytes behind the record's first six and appends an image record. The
    // clipart must then fail because of the image it carries.
    PutLittle32(&clipartWithBrokenImage.bytes, 6 + 32, 1);
    clipartWithBrokenImage.bytes += BrokenImage();
    ItemRecord hugeSecondPart = ImageItem();
    // Close enough to the signed maximum that adding 16 or more overflows, so a check of the form
    // "start + length <= size" in 32 bits would let it through.
    PutLittle32(&hugeSecondPart.bytes, 14, 0x7FFFFFF0);
    ItemRecord wrongTag = TextItem(QStringLiteral("x"));
    wrongTag.bytes[0] = 'X';
    ItemRecord version257 = TextItem(QStringLiteral("x"));
    PutLittle32(&version257.bytes, 4, 257);
    ItemRecord frameWithoutJob = FrameItem(ImageBlock(10, 10, DnfFrame(10, 10, {})));

    struct Row {
        const char* name;
        QByteArray bytes;
        int expected;
    };
    // The answer tells how far reading got: 4 for the magic, 19 for the version, 8 for a header,
    // thumbnail or item table that does not fit, 20 for a negative record offset and 482 for an
    // item that failed. A count of 0x20000000 times 8 is exactly 2^32, which is 0 in 32 bits. A
    // negative count or text length is no error and gives 0.
    const Row rows[] = {
        {"every kind but frames", good.bytes, 0},
        {"no items", PageFile({}).bytes, 0},
        {"magic FLSF", PageFile(items, crafted::Jpeg(8, 8), "FLSF").bytes, 0},
        {"version 256", PageFile(items, crafted::Jpeg(8, 8), "FLDF", 256).bytes, 0},
        {"version 257", PageFile(items, crafted::Jpeg(8, 8), "FLDF", 257).bytes, 19},
        {"other magic", PageFile(items, crafted::Jpeg(8, 8), "FLXX").bytes, 4},
        {"cut in the header", good.bytes.left(54), 8},
        {"negative count", WithInt(good.bytes, 38, 0xFFFFFFFF), 0},
        {"count beyond the file", WithInt(good.bytes, 38, 0x7FFFFFFF), 8},
        {"count that overflows n x 8", WithInt(good.bytes, 38, 0x20000000), 8},
        {"negative thumbnail offset", WithInt(good.bytes, 47, 0xFFFFFFFF), 8},
        {"thumbnail past the end", WithInt(good.bytes, 51, 0x7FFFFFFF), 8},
        {"offset and size that overflow", WithInt(WithInt(good.bytes, 47, 0x7FFFFFFF), 51, 0x7FFFFFFF), 8},
        {"item table cut", good.bytes.left(itemTable + 4), 8},
        {"negative record offset", WithInt(good.bytes, itemTable + 4, 0xFFFFFFFF), 20},
        {"record offset past the end", WithInt(good.bytes, itemTable + 4, 0x7FFFFFFF), 482},
        {"unknown type", WithInt(good.bytes, itemTable, 2), 482},
        {"record cut", good.bytes.left(good.bytes.size() - 1), 482},
        {"image length below its record", PageFile({ItemRecord{1, BrokenImage(), {}, 0}}).bytes, 482},
        {"image second part past the end", PageFile({hugeSecondPart}).bytes, 482},
        {"negative text length", PageFile({negativeText}).bytes, 0},
        {"text past the end", PageFile({hugeText}).bytes, 482},
        {"clipart with a broken image", PageFile({clipartWithBrokenImage}).bytes, 482},
        {"wrong tag", PageFile({wrongTag}).bytes, 482},
        {"record version 257", PageFile({version257}).bytes, 482},
        {"frame without a job", PageFile({frameWithoutJob}).bytes, 482},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReadPage(CraftedFile{row.bytes, {}, {}}), row.expected);
    }
}

TEST(PreviousPageFileTest, AnUnopenablePageFileGives6)
{
    CFLV1TempInfo reader;
    EXPECT_EQ(reader.ReadFile("/nonexistent/page.FLD", nullptr), CFLV1TempInfo::kCannotOpen);
    // The null pointer is refused whatever size comes with it, and with a code other than that of
    // a file that cannot be opened.
    EXPECT_EQ(reader.ReadPageData(nullptr, 10, nullptr), CFLV1TempInfo::kNoFile);
}

TEST(PreviousPageFileTest, TheThumbnailIsCopiedOnlyWhenItLiesInTheFile)
{
    QTemporaryDir dir;
    const std::string page = dir.path().toStdString() + "/page.FLD";
    const std::string target = dir.path().toStdString() + "/thumb.jpg";
    const QByteArray thumbnail = crafted::Jpeg(12, 9);
    const QByteArray good = PageFile({TextItem(QStringLiteral("x"))}, thumbnail).bytes;

    ASSERT_TRUE(testfiles::WriteFile(page, good.toStdString()));
    // An older thumbnail must be replaced as a whole: bytes of it left behind the copy would break
    // the comparison below.
    ASSERT_TRUE(testfiles::WriteFile(target, std::string(5000, 'o')));
    CFLV1TempInfo reader;
    EXPECT_TRUE(reader.ExtractThumbnail(page, target));
    EXPECT_EQ(testfiles::ReadFile(target), thumbnail.toStdString());

    struct Row {
        const char* name;
        QByteArray bytes;
    };
    // The header holds the thumbnail's offset at 47 and its size at 51. Two values of 0x7FFFFFFF
    // add up to 0xFFFFFFFE, which is -2 as a signed number and would pass for a position inside
    // the file.
    const Row rows[] = {
        {"negative offset", WithInt(good, 47, 0xFFFFFFFF)},
        {"negative size", WithInt(good, 51, 0x80000000)},
        {"past the end", WithInt(good, 51, static_cast<std::uint32_t>(good.size()))},
        {"offset and size that overflow", WithInt(WithInt(good, 47, 0x7FFFFFFF), 51, 0x7FFFFFFF)},
        {"size 0", WithInt(good, 51, 0)},
        {"cut header", good.left(40)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removed before each row, so a target that exists afterwards can only have been written
        // by the refused copy.
        fs::remove(target);
        ASSERT_TRUE(testfiles::WriteFile(page, row.bytes.toStdString()));
        EXPECT_FALSE(reader.ExtractThumbnail(page, target));
        EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_FALSE(reader.ExtractThumbnail(dir.path().toStdString() + "/none.FLD", target));
    EXPECT_FALSE(fs::exists(target));
}

TEST(PreviousImageBlockTest, OnlyAFifiHeaderOfStreamKindZeroGivesASize)
{
    const QByteArray stream(20, 's');
    QByteArray otherTag = ImageBlock(30, 20, stream);
    otherTag[0] = 'X';
    struct Row {
        const char* name;
        QByteArray bytes;
        bool accepted;
    };
    // Versions up to 256 are taken and 257 is not. The size needs only the first 47 bytes, so a
    // block too short to hold a stream still gives one.
    const Row rows[] = {
        {"version 1", ImageBlock(30, 20, stream), true},
        {"version 256", ImageBlock(30, 20, stream, 256), true},
        {"version 257", ImageBlock(30, 20, stream, 257), false},
        {"stream kind 1", ImageBlock(30, 20, stream, 1, 1), false},
        {"other tag", otherTag, false},
        {"47 bytes", ImageBlock(30, 20, {}).left(47), true},
        {"46 bytes", ImageBlock(30, 20, {}).left(46), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Start values that no header here contains, so 30 and 20 must have been written by the
        // call.
        int width = -1;
        int height = -1;
        EXPECT_EQ(GetImageBlockSize(row.bytes.constData(), static_cast<std::size_t>(row.bytes.size()), &width,
                                    &height),
                  row.accepted);
        if (row.accepted) {
            EXPECT_EQ(width, 30);
            EXPECT_EQ(height, 20);
        }
    }
    EXPECT_FALSE(GetImageBlockSize(nullptr, 100, nullptr, nullptr));
}

TEST(PreviousImageBlockTest, TheStreamMustStartAfterTheHeaderAndInsideTheBlock)
{
    const QByteArray stream(20, 's');
    // The header takes 48 bytes and the stream 20, so the block ends at 68. Offset 68 is still
    // accepted, as an empty stream at the very end; 47 would lie in the header and 69 behind the
    // block.
    for (const auto& [offset, accepted] : std::vector<std::pair<std::int32_t, bool>>{
             {48, true}, {68, true}, {47, false}, {69, false}, {-1, false}, {0x7FFFFFFF, false}}) {
        SCOPED_TRACE(offset);
        const QByteArray block = ImageBlock(30, 20, stream, 1, 0, offset);
        ImageBlockHeader header;
        EXPECT_EQ(ReadImageBlockHeader(block.constData(), static_cast<std::size_t>(block.size()), &header), accepted);
    }
}

TEST(PreviousHandleTest, UnlockAllUnlocksCompletelyAndReportsTheFlags)
{
    CFLV1Handle empty;
    // Asking an empty holder for 0 bytes succeeds without making a block, so it stays null and has
    // no flags to report.
    EXPECT_TRUE(empty.Reallocate(0));
    EXPECT_TRUE(empty.IsNull());
    EXPECT_EQ(empty.UnlockAll(), platform::MovableMemory::kInvalidHandle);

    CFLV1Handle holder(16);
    ASSERT_NE(holder.Lock(), nullptr);
    EXPECT_EQ(holder.UnlockAll() & platform::MovableMemory::kLockCountMask, 0u);

    // Attaching the block it holds keeps it.
    ASSERT_NE(holder.Lock(), nullptr);
    platform::MemoryHandle block = holder.Detach();
    // Detaching gives up the block as it is, with its one lock still counted.
    EXPECT_EQ(platform::MovableMemory::Flags(block) & platform::MovableMemory::kLockCountMask, 1u);
    holder.Attach(block);
    // Attaching normally replaces the held block; for the same block that must not free it, or the
    // holder would keep a dead handle.
    holder.Attach(block);
    EXPECT_FALSE(holder.IsNull());
    // The adopted lock stays until the holder's own lock marks it locked.
    ASSERT_NE(holder.Lock(), nullptr);
    // One lock came with the adopted block and one is the holder's own. UnlockAll has to take off
    // both, not just the one the holder made.
    EXPECT_EQ(platform::MovableMemory::Flags(block) & platform::MovableMemory::kLockCountMask, 2u);
    EXPECT_EQ(holder.UnlockAll() & platform::MovableMemory::kLockCountMask, 0u);
    holder.Free();
    // Invalid flags show that the block itself is gone, not only the holder's reference to it.
    EXPECT_EQ(platform::MovableMemory::Flags(block), platform::MovableMemory::kInvalidHandle);
}

TEST(PreviousItemTest, ItemTypesMakeTheirClasses)
{
    for (std::int32_t type : {1, 4, 16, 32}) {
        const auto item = CItem::Create(type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetType(), type);
    }
    // Types are single bits, but 2, 8 and 64 have no class. The caller gets null for them and has
    // to check before using the item.
    for (std::int32_t type : {0, 2, 8, 64, -1})
        EXPECT_EQ(CItem::Create(type), nullptr);
}

TEST(PreviousItemTest, GeometryTurnsAboutTheCentre)
{
    CItem item;
    item.SetRect({100, 200, 301, 400});
    // The centre is rounded down to whole units: (100 + 301) / 2 is 200.5 and becomes 200. The odd
    // width is chosen to bring this out.
    EXPECT_EQ(item.GetCenter(), (FlPoint{200, 300}));
    EXPECT_EQ(item.GetSize(), (FlSize{201, 200}));
    EXPECT_EQ(item.GetBoundingRect(), (FlRect{100, 200, 301, 400}));

    // Quarter turns are exact, also from angles outside one turn.
    for (std::int32_t angle : {900, -2700, 4500}) {
        SCOPED_TRACE(angle);
        item.SetAngle(angle);
        const auto corners = item.GetCorners();
        // The corner (100, 200) lies (-100, -100) from the centre; the turn makes that (100,
        // -100), which is (300, 200). The opposite corner goes from (101, 100) to (-100, 101),
        // hence 401 and not 400.
        EXPECT_EQ(corners[0], (FlPoint{300, 200}));
        EXPECT_EQ(corners[2], (FlPoint{100, 401}));
        EXPECT_TRUE(item.HitTest({200 + 99, 300 + 90}));
        // The turned item reaches down to 401, and a point exactly on that edge no longer counts
        // as a hit.
        EXPECT_FALSE(item.HitTest({200 + 90, 300 + 101}));
    }
    item.SetAngle(0);
    EXPECT_TRUE(item.HitTest({200 + 90, 300 + 99}));
}

TEST(PreviousItemTest, TheFirstPositiveSizeIsTheInitialSize)
{
    CItem item;
    item.SetSize(0, 50);
    // Both sides must be positive: neither (0, 50) nor (-4, 20) is kept as the initial size.
    item.SetSize(-4, 20);
    EXPECT_EQ(item.GetInitialSize(), (FlSize{0, 0}));
    item.SetSize(40, 30);
    // A later size changes the current one but leaves the initial one alone.
    item.SetSize(80, 60);
    EXPECT_EQ(item.GetInitialSize(), (FlSize{40, 30}));
    EXPECT_EQ(item.GetSize(), (FlSize{80, 60}));
}

TEST(PreviousItemTest, SetFromLineTakesTheDistancesOrTheLength)
{
    struct Row {
        FlPoint a;
        FlPoint b;
        FlPoint centre;
        FlSize size;
    };
    // A level or upright line keeps its distances, so one side is 0. A slanting one takes its
    // length for both sides: 30 across and 40 down give 50 x 50.
    const Row rows[] = {
        {{0, 0}, {100, 0}, {50, 0}, {100, 0}},
        {{10, 100}, {10, 0}, {10, 50}, {0, 100}},
        {{0, 0}, {30, 40}, {15, 20}, {50, 50}},
    };
    for (const Row& row : rows) {
        CItem item;
        item.SetFromLine(row.a, row.b);
        EXPECT_EQ(item.GetCenter(), row.centre);
        EXPECT_EQ(item.GetSize(), row.size);
    }
}

TEST(PreviousItemTest, TheClipIsCutToTheTurnedOutlineOnlyOffQuarterTurns)
{
    CItem item;
    item.SetRect({0, 0, 1000, 1000});
    const QRect target(10, 10, 100, 100);
    item.SetAngle(1800);
    // Half a turn leaves the outline on the same rectangle, so the target comes back uncut.
    EXPECT_EQ(item.GetClipRegion(target), QRegion(target));
    item.SetAngle(450);
    const QRegion turned = item.GetClipRegion(target);
    EXPECT_TRUE(turned.contains(QPoint(60, 60)));
    // The outline is scaled to the target and turned 45 degrees about (60, 60), so its sides run
    // about 71 from the centre, measured as dx + dy. The point (11, 11) lies 49 + 49 = 98 away and
    // is cut off.
    EXPECT_FALSE(turned.contains(QPoint(11, 11)));
    // An empty target gives an empty region even while the item is turned.
    EXPECT_TRUE(item.GetClipRegion(QRect()).isEmpty());
}

}  // namespace
