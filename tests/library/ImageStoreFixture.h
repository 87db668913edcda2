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

#include <cstring>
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

    // A job database's record as a job saves it, Exif block included.
    static std::unique_ptr<ImageInfoRecord> MakeJobRecord()
    {
        auto record = std::make_unique<ImageInfoRecord>(false);
        record->id = "1A2B-3C4D-5E6F-7081";
        record->thumbnailPath = "Thumbnails/IMG_1.jpg";  // either separator in memory
        record->editThumbnailPath = "";
        record->originalPath = "Originals\\IMG_1.JPG";
        record->displayName = "IMG_1.JPG";
        record->groupIds = {1, 1'700'000'000, -5};
        record->useCount = 2;
        record->rotation = -90;
        EXIF_SUMMARY_INFO& summary = record->fileInfo.summary;
        std::strcpy(summary.fileName, "C:\\Photos\\IMG_1.JPG");
        std::strcpy(summary.dateTimeOriginal, "2024:05:06 07:08:09");
        std::strcpy(summary.make, "Canon");
        std::strcpy(summary.sizeTypeName, "Exif JPEG");
        std::strcpy(summary.exifVersionText, "Exif Version 2.21");
        summary.width = 4000;
        summary.height = 3000;
        summary.colorSpace = 65535;
        record->fileInfo.SetFileTimeTicks(0x01DA'1234'8765'4321ULL);
        record->fileInfo.fileSize = 0;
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
