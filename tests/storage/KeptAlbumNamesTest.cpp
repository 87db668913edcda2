/*
 * Checks how KeptAlbumNames turns a job folder's path, a Kind and a number into the name of a kept
 * album, and how it recognises such names again. The expectations form a circle: names of the
 * shape PathFor builds are accepted by IsKeptNameOf, which compares with one given job, and by
 * IsKeptAlbum, which gets the folder alone. An earlier style of name has its own question,
 * IsEarlierKeptNameOf. The tests compare strings and create no folders.
 */
#include "storage/KeptAlbumNames.h"

#include <gtest/gtest.h>

namespace {

using Kind = KeptAlbumNames::Kind;

TEST(KeptAlbumNames, AKeptAlbumIsAJobFolderWhoseNameSaysWhyItIsThere)
{
    // Number 1 is left out of the name; from 2 on the number follows the closing bracket. The
    // extension keeps its own case, and a slash at the end of the job's path is dropped.
    EXPECT_EQ(KeptAlbumNames::PathFor("/jobs/Vlieger.JOB", Kind::kOld, 1), "/jobs/Vlieger (bewaard, vorige opslag).JOB");
    EXPECT_EQ(KeptAlbumNames::PathFor("/jobs/Vlieger.JOB/", Kind::kNew, 2),
              "/jobs/Vlieger (bewaard, onderbroken opslag) 2.JOB");
    EXPECT_EQ(KeptAlbumNames::PathFor("/jobs/oud.job", Kind::kReplaced, 1), "/jobs/oud (bewaard, vervangen taak).job");
    // Numbers outside 1 to kMostNumbers give an empty string, so a caller has to test for that
    // before using the path.
    EXPECT_EQ(KeptAlbumNames::PathFor("/jobs/Vlieger.JOB", Kind::kOld, 0), "");
    EXPECT_EQ(KeptAlbumNames::PathFor("/jobs/Vlieger.JOB", Kind::kOld, KeptAlbumNames::kMostNumbers + 1), "");
}

TEST(KeptAlbumNames, OnlyTheNamesTheProgramGivesCount)
{
    struct Row {
        const char* name;
        bool kept;
        bool earlier;
    };
    // The match is exact: case counts in name and extension, and a number must be written as
    // PathFor writes it, so 1 and 02 are refused. The two styles exclude each other: no row is
    // both kept and earlier.
    const Row rows[] = {
        {"Vlieger (bewaard, vorige opslag).JOB", true, false},
        {"Vlieger (bewaard, vervangen taak) 12.JOB", true, false},
        {"Vlieger (bewaard, vorige opslag) 1.JOB", false, false},
        {"Vlieger (bewaard, vorige opslag) 02.JOB", false, false},
        {"Vlieger (bewaard, vorige opslag) 1000.JOB", false, false},
        {"vlieger (bewaard, vorige opslag).JOB", false, false},
        {"Vlieger (bewaard, vorige opslag).job", false, false},
        {"Vlieger (bewaard, iets).JOB", false, false},
        {"Vlieger.JOB", false, false},
        {"outside", false, false},
        {"Vlieger.JOB.kept-old", false, true},
        {"Vlieger.JOB.kept-replaced-3", false, true},
        {"Vlieger.JOB.kept-mounts", false, false},
        {"Vlieger.JOB.kept-old-1", false, false},
        {"Vlieger.JOB.kept-old-x", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeptAlbumNames::IsKeptNameOf("/jobs/Vlieger.JOB", row.name), row.kept);
        EXPECT_EQ(KeptAlbumNames::IsEarlierKeptNameOf("/jobs/Vlieger.JOB", row.name), row.earlier);
    }
    // Starts as kOld, so the kinds expected below have to come from the calls.
    Kind kind = Kind::kOld;
    ASSERT_TRUE(KeptAlbumNames::IsKeptNameOf("/jobs/Vlieger.JOB", "Vlieger (bewaard, onderbroken opslag) 2.JOB", &kind));
    EXPECT_EQ(kind, Kind::kNew);
    ASSERT_TRUE(KeptAlbumNames::IsEarlierKeptNameOf("/jobs/Vlieger.JOB", "Vlieger.JOB.kept-replaced", &kind));
    EXPECT_EQ(kind, Kind::kReplaced);
}

TEST(KeptAlbumNames, AFolderIsAKeptAlbumByItsNameAlone)
{
    // With a kept album of a kept album the last bracketed words decide; a name with nothing
    // before the bracket is refused.
    const struct {
        const char* folder;
        bool kept;
    } rows[] = {
        {"/jobs/Vlieger (bewaard, vorige opslag).JOB", true},
        {"/jobs/Vlieger (bewaard, onderbroken opslag) 3.JOB/", true},
        {"/jobs/oud (bewaard, vervangen taak).job", true},
        {"/jobs/A (bewaard, vorige opslag) (bewaard, vervangen taak).JOB", true},
        {"/jobs/Vlieger.JOB", false},
        {"/jobs/(bewaard, vorige opslag).JOB", false},
        {"/jobs/Vlieger (bewaard, vorige opslag) 1.JOB", false},
        {"/jobs/Vlieger (bewaard, iets).JOB", false},
        {"/jobs/Vlieger (bewaard, vorige opslag).JOB.kept-old", false},
        {"/jobs/Vlieger.JOB.kept-old", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(KeptAlbumNames::IsKeptAlbum(row.folder), row.kept) << row.folder;
}

TEST(KeptAlbumNames, NoteWordsReadBackAndNoOthers)
{
    for (Kind kind : {Kind::kOld, Kind::kNew, Kind::kReplaced}) {
        Kind read = Kind::kOld;
        ASSERT_TRUE(KeptAlbumNames::FromNoteWord(KeptAlbumNames::NoteWord(kind), &read));
        EXPECT_EQ(read, kind);
    }
    EXPECT_FALSE(KeptAlbumNames::FromNoteWord("mounts", nullptr));
    EXPECT_FALSE(KeptAlbumNames::FromNoteWord("", nullptr));
}

}  // namespace
