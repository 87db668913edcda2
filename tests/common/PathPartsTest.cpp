/*
 * Checks path helpers that edit a string in place, join a folder and a name, or find the part of a
 * path below a folder. A table drives the first four helpers through one loop, which compares both
 * the answer and the text left behind. Results that a refused call must not touch start out as
 * "untouched", so a partial write would show.
 */
#include "common/PathStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row per call: which helper, its input(s), its answer and the path it
// leaves.
enum class Helper { RemoveFileSpec, AddBackslash, RemoveBackslash, Combine };

struct Row {
    Helper helper;
    const char* path;  // the path, or for Combine the folder
    const char* name;  // for Combine only
    int answer;
    const char* after;  // the path afterwards, or for Combine what out holds
};

// Gives the function name for failure messages. The switch has no default, so a compiler that
// checks enum switches can point out a helper added without a name.
const char* NameOf(Helper helper)
{
    switch (helper) {
    case Helper::RemoveFileSpec: return "RemoveFileSpecFromPath";
    case Helper::AddBackslash: return "AddBackslashToPath";
    case Helper::RemoveBackslash: return "RemoveBackslashFromPath";
    case Helper::Combine: return "CombinePathParts";
    }
    return "";
}

TEST(PathParts, EachHelperAnswersAndLeavesThePathAsTheRowSays)
{
    // Despite the names, the separator is '/'. A trailing one counts as an empty last component,
    // so removing the file part of "/opt/folimo/" takes off only the separator. Answer 1 means the
    // path is acceptable, not that it changed: adding a separator to "/" answers 1 and leaves it.
    // Combine drops a trailing separator from its result and refuses an empty folder or name.
    const Row rows[] = {
        {Helper::RemoveFileSpec, "/opt/folimo/paperSets.xml", nullptr, 1, "/opt/folimo"},
        {Helper::RemoveFileSpec, "/opt", nullptr, 1, "/"},
        {Helper::RemoveFileSpec, "/opt/folimo/", nullptr, 1, "/opt/folimo"},
        {Helper::RemoveFileSpec, "paperSets.xml", nullptr, 1, ""},
        {Helper::RemoveFileSpec, "/", nullptr, 0, "/"},    // the root: nothing to remove
        {Helper::RemoveFileSpec, "//", nullptr, 0, "//"},  // still the root
        {Helper::RemoveFileSpec, "", nullptr, 0, ""},

        {Helper::AddBackslash, "/opt/folimo", nullptr, 1, "/opt/folimo/"},
        {Helper::AddBackslash, "/opt/folimo/", nullptr, 1, "/opt/folimo/"},
        {Helper::AddBackslash, "/", nullptr, 1, "/"},
        {Helper::AddBackslash, "", nullptr, 0, ""},

        {Helper::RemoveBackslash, "/opt/folimo/", nullptr, 1, "/opt/folimo"},
        {Helper::RemoveBackslash, "/opt/folimo", nullptr, 1, "/opt/folimo"},
        {Helper::RemoveBackslash, "/opt//", nullptr, 1, "/opt/"},  // one separator only
        {Helper::RemoveBackslash, "/", nullptr, 1, "/"},           // the root keeps its own
        {Helper::RemoveBackslash, "", nullptr, 0, ""},

        {Helper::Combine, "/opt/folimo", "paperSets.xml", 1, "/opt/folimo/paperSets.xml"},
        {Helper::Combine, "/opt/folimo/", "paperSets.xml", 1, "/opt/folimo/paperSets.xml"},
        {Helper::Combine, "/opt/folimo", "/paperSets.xml", 1, "/opt/folimo/paperSets.xml"},
        {Helper::Combine, "/opt/folimo", "Frames/", 1, "/opt/folimo/Frames"},
        {Helper::Combine, "/", "paperSets.xml", 1, "/paperSets.xml"},
        {Helper::Combine, "folimo", "paperSets.xml", 1, "folimo/paperSets.xml"},
        {Helper::Combine, "", "paperSets.xml", 0, "untouched"},
        {Helper::Combine, "/opt/folimo", "", 0, "untouched"},
    };
    for (const Row& row : rows) {
        // The helpers change their argument, so each row works on its own copy.
        std::string path = row.path;
        int answer = 0;
        switch (row.helper) {
        case Helper::RemoveFileSpec: answer = RemoveFileSpecFromPath(path); break;
        case Helper::AddBackslash: answer = AddBackslashToPath(path); break;
        case Helper::RemoveBackslash: answer = RemoveBackslashFromPath(path); break;
        case Helper::Combine: {
            std::string out = "untouched";
            answer = CombinePathParts(out, row.path, row.name);
            // Copied so that the one comparison after the switch serves Combine too.
            path = out;
            break;
        }
        }
        // Rebuilds the call as text, for example CombinePathParts("/", "paperSets.xml"), because
        // the rows have no names of their own.
        const std::string label = std::string(NameOf(row.helper)) + "(\"" + row.path + "\"" +
                                  (row.name ? std::string(", \"") + row.name + "\"" : std::string()) + ")";
        EXPECT_EQ(answer, row.answer) << label;
        EXPECT_EQ(path, row.after) << label;
    }
}

TEST(PathParts, CombineRefusesAPathLongerThanTheSystemAccepts)
{
    // The slash and the letters make kMaxPathLength - 6 characters. A separator and the 5 of
    // "a.xml" bring the path to the limit exactly; "ab.xml" goes one over.
    const std::string folder = "/" + std::string(kMaxPathLength - 7, 'f');
    std::string out = "untouched";
    EXPECT_EQ(CombinePathParts(out, folder, "a.xml"), 1);  // exactly the longest path
    EXPECT_EQ(out.size(), kMaxPathLength);
    out = "untouched";
    EXPECT_EQ(CombinePathParts(out, folder, "ab.xml"), 0);
    EXPECT_EQ(out, "untouched");
}

TEST(PathParts, ThePartBelowAFolderIsFoundComponentByComponent)
{
    struct BelowRow {
        const char* path;
        const char* folder;
        bool below;
        const char* relative;
    };
    // Whole components are compared, so "Album.JOB2" is not below "Album.JOB" although the text
    // starts the same. Double separators, "." and ".." are worked out first, which takes the
    // "../Other.JOB" row outside. The folder itself counts as below and gives ".". A relative path
    // is not matched against an absolute folder, and an empty folder matches nothing.
    const BelowRow rows[] = {
        {"/jobs/Album.JOB/PageContents/000.JPF", "/jobs/Album.JOB", true, "PageContents/000.JPF"},
        {"/jobs/Album.JOB/x", "/jobs/Album.JOB/", true, "x"},
        {"/jobs/Album.JOB/", "/jobs/Album.JOB", true, "."},
        {"/jobs/Album.JOB2/x", "/jobs/Album.JOB", false, "untouched"},
        {"/jobs/Album.JOB/../Other.JOB/x", "/jobs/Album.JOB", false, "untouched"},
        {"/jobs//Album.JOB/./x", "/jobs/Album.JOB", true, "x"},
        {"Album.JOB/x", "/jobs/Album.JOB", false, "untouched"},
        {"/jobs/Album.JOB/x", "", false, "untouched"},
    };
    for (const BelowRow& row : rows) {
        std::string relative = "untouched";
        EXPECT_EQ(GetPathBelowFolder(row.path, row.folder, &relative), row.below) << row.path << " in " << row.folder;
        EXPECT_EQ(relative, row.relative) << row.path << " in " << row.folder;
    }
}

}  // namespace
