/*
 * Checks the image store: adding, finding and removing records, rotations, the modified mark, path
 * lookup and sorting. Records sit in an ordered list, reached by position, beside an index from id
 * to record. Some tests change an id or an entry behind the store's back to show what happens when
 * list and index disagree. The sorting tests extend the fixture with five records whose keys tie.
 */
#include "library/database/CFLImageInfoDB.h"

#include "ImageStoreFixture.h"
#include "library/database/ImageStoreErrors.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

namespace fs = std::filesystem;

namespace {

using testfiles::ReadFile;

// Joins the ids in list order, so one-letter ids read as one word such as CBADE. The list must
// hold no null entry.
std::string Order(CFLImageInfoDB& store)
{
    std::string order;
    for (int k = 0; k < store.GetCount(); ++k)
        order += store.GetAt(k)->id;
    return order;
}

}  // namespace

class CFLImageInfoDBTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        store_.SetLock(&lock_);
        store_.SetFileLocator(&locator_);
    }

    // Recursive, so a method that holds it can call another that locks it on the same thread.
    // Declared before store_, it outlives the store that has its address.
    std::recursive_mutex lock_;
    CFLImageInfoDB store_;
};

TEST_F(CFLImageInfoDBTest, RecordsAreFoundByIndexAndById)
{
    ImageInfoRecord* a = store_.Add(MakeRecord("a", "a.jpg"));
    ASSERT_NE(a, nullptr);
    store_.Add(MakeRecord("b", "b.jpg"));
    EXPECT_EQ(store_.GetCount(), 2);
    EXPECT_EQ(store_.GetAt(0), a);
    EXPECT_EQ(store_.GetAt(2), nullptr);
    EXPECT_EQ(store_.GetAt(-1), nullptr);
    EXPECT_EQ(store_.FindById("a"), a);
    EXPECT_EQ(store_.GetLastError(), kStoreErrorNone);
    EXPECT_EQ(store_.FindById("zz"), nullptr);
    EXPECT_EQ(store_.GetLastError(), kStoreErrorIdNotFound);
}

TEST_F(CFLImageInfoDBTest, EmptyAndTakenIdsAreNotAdded)
{
    ASSERT_NE(store_.Add(MakeRecord("a", "a.jpg")), nullptr);
    EXPECT_EQ(store_.Add(MakeRecord("a", "other.jpg")), nullptr);
    EXPECT_EQ(store_.Add(MakeRecord("", "none.jpg")), nullptr);
    EXPECT_EQ(store_.Add(nullptr), nullptr);
    EXPECT_EQ(store_.GetCount(), 1);
    EXPECT_EQ(store_.FindById("a")->displayName, "a.jpg");
}

TEST_F(CFLImageInfoDBTest, RotationsOutsideTheListSetErrors10And11)
{
    store_.Add(MakeRecord("a", "a.jpg"));
    store_.SetRotationAt(0, 90);
    EXPECT_EQ(store_.GetRotationAt(0), 90);
    store_.SetRotationAt(1, 90);
    EXPECT_EQ(store_.GetLastError(), kStoreErrorIndexBeyondCount);
    store_.SetLastError(0);
    EXPECT_EQ(store_.GetRotationAt(-1), -1);
    EXPECT_EQ(store_.GetLastError(), kStoreErrorIndexBeyondCount);
    // Add refuses null, so the empty entry goes in through the list itself. Its index 1 is within
    // the count, which is why the error differs from the one above.
    store_.GetRecords().push_back(nullptr);
    store_.SetRotationAt(1, 90);
    EXPECT_EQ(store_.GetLastError(), kStoreErrorNullEntry);
    store_.SetLastError(0);
    EXPECT_EQ(store_.GetRotationAt(1), -1);
    EXPECT_EQ(store_.GetLastError(), kStoreErrorNullEntry);
}

TEST_F(CFLImageInfoDBTest, RemoveAtHandsTheRecordOverOnlyWhenTheIndexNamesIt)
{
    ImageInfoRecord* a = store_.Add(MakeRecord("a", "a.jpg"));
    ImageInfoRecord* b = store_.Add(MakeRecord("b", "b.jpg"));
    // An id changed behind the store's back is not in the index.
    a->id = "renamed";
    // The index still knows this record as "a" and finds nothing under "renamed", so list and
    // modified mark stay untouched.
    EXPECT_EQ(store_.RemoveAt(0), nullptr);
    EXPECT_EQ(store_.GetCount(), 2);
    EXPECT_FALSE(store_.IsModified());
    // Not even when it now equals another record's id.
    a->id = "b";
    // The index does find "b", but that leads to the other record. Comparing ids alone would take
    // the wrong record out of the index.
    EXPECT_EQ(store_.RemoveAt(0), nullptr);
    EXPECT_EQ(store_.FindById("b"), b);

    std::unique_ptr<ImageInfoRecord> removed = store_.RemoveAt(1);
    EXPECT_EQ(removed.get(), b);
    EXPECT_EQ(store_.GetCount(), 1);
    // The entry left in the list also has the id "b", but FindById goes by the index.
    EXPECT_EQ(store_.FindById("b"), nullptr);
}

TEST_F(CFLImageInfoDBTest, PendingRecordsCountAsModifiedEvenAfterClearModified)
{
    EXPECT_FALSE(store_.IsModified());
    ImageInfoRecord* a = store_.Add(MakeRecord("a", "a.jpg"));
    EXPECT_FALSE(store_.IsModified());
    a->pending = true;
    store_.ClearModified();
    // The flag is read from the records themselves, so ClearModified cannot hide it, and the
    // answer returns to false with the flag.
    EXPECT_TRUE(store_.IsModified());
    a->pending = false;
    EXPECT_FALSE(store_.IsModified());
    store_.RemoveAt(0);
    EXPECT_TRUE(store_.IsModified());
    EXPECT_TRUE(store_.Reset());
    EXPECT_FALSE(store_.IsModified());
    EXPECT_EQ(store_.GetCount(), 0);
}

TEST_F(CFLImageInfoDBTest, ImagePathsByIdAreJoinedToTheRecordsOwnFolder)
{
    ImageInfoRecord* a = store_.Add(MakeRecord("a", "a.jpg"));
    ImageInfoRecord out;
    ASSERT_TRUE(store_.GetImagePathsById("a", &out));
    EXPECT_EQ(out.thumbnailPath, (committed_ / "Thumbnails" / "a.jpg.jpg").string());
    a->pending = true;
    ASSERT_TRUE(store_.GetImagePathsById("a", &out));
    EXPECT_EQ(out.thumbnailPath, (pending_ / "Thumbnails" / "a.jpg.jpg").string());
    EXPECT_FALSE(store_.GetImagePathsById("zz", &out));
}

// Five records whose keys tie in pairs; C and E have no readable original.
class ImageSortTest : public CFLImageInfoDBTest {
protected:
    void SetUp() override
    {
        CFLImageInfoDBTest::SetUp();
        struct Row {
            const char* id;
            const char* name;
            std::uint32_t size;
            int hours;  // the original's time; 0: no original file
        };
        // A and D share the name b and so one original with one time. C names an original that is
        // not created and E gets an empty path, two ways of having no readable time. "B" and "b"
        // are separate files where the file system tells case apart.
        const Row rows[] = {
            {"A", "b", 10, 2}, {"B", "B", 5, 1}, {"C", "a", 10, 0}, {"D", "b", 1, 2}, {"E", "c", 7, 0},
        };
        const auto base = fs::file_time_type::clock::now() - std::chrono::hours(100);
        for (const Row& row : rows) {
            auto record = MakeRecord(row.id, row.name);
            std::strcpy(record->fileInfo.summary.sizeTypeName, row.name);
            record->fileInfo.fileSize = row.size;
            if (row.hours != 0) {
                const fs::path original = committed_ / "Originals" / row.name;
                Touch(original);
                fs::last_write_time(original, base + std::chrono::hours(row.hours));
            }
            if (std::string(row.id) == "E")
                record->originalPath.clear();
            store_.Add(std::move(record));
        }
    }
};

TEST_F(ImageSortTest, EveryConditionSortsStablyWithUnreadableOriginalsLast)
{
    struct Row {
        int condition;
        const char* order;
    };
    // By name the order is a, B, b, b, c; A stays before D in both directions. By time, B (1)
    // comes before A and D (2) in 3 and after them in 4, with C and E last both times. The sizes
    // 1, 5, 7, 10, 10 give DBEAC, and in descending order A still precedes C.
    const Row rows[] = {
        {1, "CBADE"}, {2, "EADBC"}, {3, "BADCE"}, {4, "ADBCE"},
        {5, "CBADE"}, {6, "EADBC"}, {7, "DBEAC"}, {8, "ACEBD"},
    };
    for (const Row& row : rows) {
        // Each from the order A to E, so that ties show the previous order.
        std::sort(store_.GetRecords().begin(), store_.GetRecords().end(),
                  [](const auto& a, const auto& b) { return a->id < b->id; });
        ASSERT_TRUE(store_.Sort(row.condition));
        EXPECT_EQ(Order(store_), row.order) << row.condition;
        EXPECT_EQ(store_.GetSortCondition(), row.condition);
    }
}

TEST_F(ImageSortTest, AnUnknownConditionSortsNothingButIsStoredAndWritten)
{
    const std::string before = Order(store_);
    EXPECT_FALSE(store_.Sort(9));
    EXPECT_EQ(Order(store_), before);
    // Sort has failed, yet the value is kept and reaches the saved file.
    EXPECT_EQ(store_.GetSortCondition(), 9);
    const fs::path file = root_ / "imageinfo.xml";
    ASSERT_TRUE(store_.Save(file.c_str()));
    EXPECT_NE(ReadFile(file).find("sortCondition=\"9\""), std::string::npos);
}

TEST_F(ImageSortTest, WithoutALocatorEveryTimeIsUnreadable)
{
    store_.SetFileLocator(nullptr);
    const std::string before = Order(store_);
    // No path can be resolved, so the five records tie and the stable sort leaves them in place,
    // still returning true.
    ASSERT_TRUE(store_.Sort(4));
    EXPECT_EQ(Order(store_), before);
}
