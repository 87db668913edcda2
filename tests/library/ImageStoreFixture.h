#pragma once

// A job folder and its working copy below a temporary folder, an image
// database of their own pointing at both, and a file locator on it, for the
// tests of the records, stores and information files.

#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/ImageInfoRecord.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

class ImageStoreFixture : public ::testing::Test {
public:
    // A record with an id and the three names of a job database.
    static std::unique_ptr<ImageInfoRecord> MakeRecord(const std::string& id, const std::string& name)
    {
        auto record = std::make_unique<ImageInfoRecord>(false);
        record->id = id;
        record->displayName = name;
        record->thumbnailPath = "Thumbnails\\" + name + ".jpg";
        record->editThumbnailPath = "EditThumbnails\\" + name + ".jpg";
        record->originalPath = "Originals\\" + name;
        return record;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        committed_ = root_ / "Album.JOB" / "ImageContents";
        pending_ = root_ / "work" / "Album.JOB" / "ImageContents";
        ASSERT_TRUE(database_.SetImageContentsFolder((root_ / "Album.JOB").string()));
        ASSERT_TRUE(database_.SetWorkImageContentsFolder((root_ / "work" / "Album.JOB").string()));
    }

    // By bytes: QTemporaryDir cannot remove a name that is not UTF-8, which
    // the tests of odd names make.
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir_.path().toStdString(), ignored);
    }

    // Writes a file with a byte of content, folders made as needed.
    static void Touch(const std::filesystem::path& path) { ASSERT_TRUE(testfiles::WriteFile(path, "x")); }

    QTemporaryDir dir_;
    std::filesystem::path root_;
    std::filesystem::path committed_;
    std::filesystem::path pending_;
    CFLFolderTreeDB database_;
    CFLImageFileLocator locator_{&database_};
};
