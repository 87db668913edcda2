/*
 * Checks the three steps from a typed export name to the files written: resolving the text to a
 * folder and a name, deciding whether a name is plain, and building the path for one page. The
 * functions work on text, so the tests are tables of inputs and results and need no files on disk.
 */
#include "output/ExportNaming.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportNamingTest, EachPageGetsTheNameWithoutExtensionItsNumberAndTheType)
{
    // Only the last extension is dropped, and the page number follows with at least two digits.
    // "Album.v2.jpg" on page 1 becomes "Album.v2" + "01" + ".JPG". The flag picks the type, not
    // the typed extension.
    const struct {
        const char* name;
        int page;
        bool jpeg;
        const char* expected;
    } rows[] = {
        {"Album.jpg", 1, true, "/export/Album01.JPG"},
        {"Album.jpg", 2, true, "/export/Album02.JPG"},
        {"Album.jpg", 1, false, "/export/Album01.TIF"},
        {"Album.v2.jpg", 1, true, "/export/Album.v201.JPG"},
        {"Album", 30, false, "/export/Album30.TIF"},
        {"Mijn reis 2026.tif", 3, false, "/export/Mijn reis 202603.TIF"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MakeExportFilePath("/export", row.name, row.page, row.jpeg), row.expected) << row.name;
    EXPECT_EQ(MakeExportFilePath("/export/", "Album", 7, true), "/export/Album07.JPG") << "one separator";
}

TEST(ExportNamingTest, OnlyAPlainNameStaysInTheChosenFolder)
{
    // Only the exact names "." and ".." are refused for their dots; ".Album" and "Album.." are
    // ordinary names. A backslash is refused just like a slash.
    const struct {
        const char* name;
        bool plain;
    } rows[] = {
        {"Album", true},      {"Album.v2.jpg", true}, {".Album", true},     {"Album..", true},
        {"", false},          {".", false},           {"..", false},        {"a/b", false},
        {"/tmp/Album", false}, {"../Album", false},   {"a\\b", false},      {"Album/", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsPlainExportName(row.name), row.plain) << row.name;
}

TEST(ExportNamingTest, ATypedNameResolvesToTheFolderAndNameOfTheFiles)
{
    // A bare name goes to the shown folder and an absolute path is cleaned first, so
    // "/export/reis/../zomer" gives "/export" and "zomer". A relative path with a folder is
    // refused, as is a path that ends without a name.
    const struct {
        const char* typed;
        bool resolved;
        const char* folder;
        const char* name;
    } rows[] = {
        {"Album.jpg", true, "/shown", "Album.jpg"},
        {"/export/zomer", true, "/export", "zomer"},
        {"/export//reis/./zomer.tif", true, "/export/reis", "zomer.tif"},
        {"/export/reis/../zomer", true, "/export", "zomer"},
        {"/zomer", true, "/", "zomer"},
        {"reis/zomer", false, "", ""},
        {"../zomer", false, "", ""},
        {"/export/zomer/", false, "", ""},
        {"/export/..", false, "", ""},
        {"/", false, "", ""},
        {"/export/a\\b", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& row : rows) {
        std::string folder = "unchanged";
        std::string name = "unchanged";
        EXPECT_EQ(ResolveExportName("/shown", row.typed, &folder, &name), row.resolved) << row.typed;
        // The outputs count only on success; the empty strings in the refused rows are not
        // compared.
        if (row.resolved) {
            EXPECT_EQ(folder, row.folder) << row.typed;
            EXPECT_EQ(name, row.name) << row.typed;
        }
    }
}

}  // namespace
