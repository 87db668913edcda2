/*
 * Checks that picture files replace an old file only after their data is synced, and that a failed
 * sync leaves the old one alone. Three writers, two for JPEG and one for TIFF, sit behind one
 * function type and go through the same steps. RecordingDiskSync notes each sync call and can make
 * it fail, and its callback reads the target file at that moment, which reveals where the rename
 * falls between the calls.
 */
#include "common/ColourProfileLibrary.h"
#include "common/ProfileImageWriteJob.h"
#include "common/ProfileJpegStream.h"
#include "platform/ColourProfiles.h"

#include "support/FileBytes.h"
#include "support/RecordingDiskSync.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Call = RecordingDiskSync::Call;

// A picture file written beside the caller's drawing: started, then the
// caller's Finish or Commit. Each answers 0 or its failure code.
struct OverlappedWriter {
    const char* what;
    const char* file;
    std::function<int(const std::u16string& path, const QImage& picture)> write;
};

const std::vector<OverlappedWriter>& Writers()
{
    static const std::vector<OverlappedWriter> writers = {
        {"JPEG encoded while drawn", "page.jpg",
         [](const std::u16string& path, const QImage& picture) {
             ProfileJpegStream stream;
             // A failed start is returned as it is, without calling Finish.
             if (const int begun = stream.Begin(path.c_str(), platform::kColourSpaceNone, picture, 90); begun != 0)
                 return begun;
             // Only half of the rows, 24 of 48, are reported as drawn; Finish has to take in the
             // rest.
             stream.RowsFinished(picture.height() / 2);
             return stream.Finish();
         }},
        {"JPEG on a worker", "page.jpg",
         [](const std::u16string& path, const QImage& picture) {
             ProfileImageWriteJob job;
             // The flag picks the format: true here for JPEG with quality 90, false in the TIFF
             // writer, which passes 0.
             if (const int started = job.Start(path.c_str(), platform::kColourSpaceNone, picture, true, 90);
                 started != 0)
                 return started;
             return job.Commit();
         }},
        {"TIFF on a worker", "page.tif",
         [](const std::u16string& path, const QImage& picture) {
             ProfileImageWriteJob job;
             if (const int started = job.Start(path.c_str(), platform::kColourSpaceNone, picture, false, 0);
                 started != 0)
                 return started;
             return job.Commit();
         }},
    };
    return writers;
}

// The data is synced on the writer's thread now; the old file must still
// go only for a new one that is on the disk, and the folder be synced after
// the rename.
TEST(OverlappedPictureWrites, TheNewFileIsOnTheDiskBeforeItTakesTheOldOnesPlace)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(qRgb(30, 140, 200));
    for (const OverlappedWriter& writer : Writers()) {
        SCOPED_TRACE(writer.what);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        const std::string target = folder + "/" + writer.file;
        ASSERT_TRUE(testfiles::WriteFile(target, "old"));
        RecordingDiskSync sync;
        std::vector<std::string> targetAtCall;
        // Runs during each sync, so the list shows what a reader of the target would have found at
        // that time.
        sync.onCall = [&](const Call&) { targetAtCall.push_back(testfiles::ReadFile(target)); };

        ASSERT_EQ(writer.write(QString::fromStdString(target).toStdU16String(), picture), 0);
        // Exactly two syncs: the data first, then the folder that records the new name.
        ASSERT_EQ(sync.calls.size(), 2u);
        EXPECT_EQ(sync.calls[0].kind, "data");
        // rfind with position 0 tests for a prefix, so the temporary name may have more text after
        // ".part".
        EXPECT_EQ(sync.calls[0].path.rfind(target + ".part", 0), 0u) << sync.calls[0].path;
        EXPECT_EQ(sync.calls[1], (Call{"folder", folder}));
        ASSERT_EQ(targetAtCall.size(), 2u);
        // Old at the data sync and new at the folder sync: the rename took place between the two.
        EXPECT_EQ(targetAtCall[0], "old");
        EXPECT_NE(targetAtCall[1], "old");
        EXPECT_EQ(QImage(QString::fromStdString(target)).size(), picture.size());

        // A data sync that fails is a failed write, and the old file stays.
        ASSERT_TRUE(testfiles::WriteFile(target, "old"));
        sync.calls.clear();
        // The callback is removed because targetAtCall belongs to the first half; only the data
        // sync fails now.
        sync.onCall = nullptr;
        sync.fails = [](const Call& call) { return call.kind == "data"; };
        EXPECT_EQ(writer.write(QString::fromStdString(target).toStdU16String(), picture), kProfileWriteFailed);
        EXPECT_EQ(testfiles::ReadFile(target), "old");
        // One entry in the folder means the temporary file has been removed as well.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
    }
}

}  // namespace
