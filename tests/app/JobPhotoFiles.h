#pragma once

// What the user's job holds on the disk after the photo list was saved:
// every file a record of the open job names exists, and its photo folder
// holds no photo file that no record names.

#include "common/CaseBlindNames.h"
#include "library/database/CFLFolderTreeDB.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace apptest {

// `contents`: the open job's "ImageContents"; its lists are left out. On a
// folder that ignores case (`ignoresCase`) a record's spelling finds the
// file whatever case its entry has: names are compared folded.
inline void ExpectEveryFileNamedAndNoOther(const std::string& contents, bool ignoresCase = false)
{
    const auto key = [ignoresCase](const std::string& path) {
        return ignoresCase ? CaseBlindNames::Folded(path) : path;
    };
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    std::set<std::string> named;
    for (int i = 0; i < database->GetImageCount(0); ++i) {
        for (int kind = 0; kind < 3; ++kind) {
            const std::string file = database->GetImagePath(kind, i, 0);
            EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
            named.insert(key(file));
        }
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contents)) {
        if (entry.is_regular_file() && entry.path().extension() != ".xml") {
            EXPECT_EQ(named.count(key(entry.path().string())), 1u) << "named by no record: " << entry.path();
        }
    }
}

}  // namespace apptest
