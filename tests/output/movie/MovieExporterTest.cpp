/*
 * Runs the movie export from photo files to a started program, on real files in a temporary folder
 * where a small script or a useless file is installed as the exporter. A run has a fixed order:
 * PrepareExchange, then MoviePhotoStaging to fill the image folder, then WriteSettingsAndStart,
 * which writes the settings file and starts the program with that path. Discard, or a start that
 * fails, takes the files away again. Whether an exporter is running is asked of the class and not
 * of an object, so that state outlives a single test and TearDown waits for it to clear.
 */
#include "output/movie/MovieExporter.h"

#include "output/movie/MovieOptionTables.h"
#include "output/movie/MoviePhotoStaging.h"
#include "output/movie/MovieSettingsFile.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/system/Processes.h"
#include "support/ArgumentRecorder.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QString Q(const std::string& path)
{
    return QString::fromStdString(path);
}

class MovieExporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("movie")));
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("photos/a")));
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("photos/b")));
        paths_ = MovieExchangePaths::Under(Path("data"), Path("work"), Path("movie"), "ReelWriter");
    }
    void TearDown() override { WaitUntilIdle(); }

    std::string Path(const char* relative) const { return dir_.filePath(QString::fromUtf8(relative)).toStdString(); }

    // Uses EXPECT throughout because ASSERT needs a function that returns void; a failure is
    // recorded and the path is returned all the same.
    std::string Photo(const char* relative, int width, int height, const QDateTime& modified)
    {
        const std::string path = Path(relative);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(40, 120, 200));
        EXPECT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
        // The time is set after the picture is written, since writing stamps the file with the
        // present time, and setFileTime needs an open file.
        QFile file(Q(path));
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        return path;
    }

    void InstallRecorder() { ASSERT_TRUE(ArgumentRecorder::Write(Q(paths_.exporter))); }

    // A started exporter that ends only when the test lets it.
    void InstallWaitingExporter()
    {
        QFile script(Q(paths_.exporter));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "dir=\"$(dirname \"$0\")\"\n"
                     "touch \"$dir/started\"\n"
                     "while [ ! -e \"$dir/go\" ]; do sleep 0.05; done\n");
        // Closed before it is run, so the whole script is on disk and no write handle is left on
        // it.
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void WaitUntilIdle()
    {
        // The waiting script polls for this file in its own folder. For the other exporters it has
        // no effect, so TearDown can call this after any test.
        QFile go(dir_.filePath("movie/go"));
        if (go.open(QIODevice::WriteOnly))
            go.close();
        // The wait gives up silently after 10 seconds; a test that depends on the exporter having
        // ended must ask IsBusy itself.
        const QDeadlineTimer deadline(10000);
        while (MovieExporter::IsBusy() && !deadline.hasExpired())
            QThread::msleep(10);
    }

    // Used both to start the exporter and to build the expected settings text, so the two cannot
    // drift apart.
    static MovieExportChoice Choice()
    {
        MovieExportChoice choice;
        choice.movieFile = "/tmp/film.avi";
        choice.format = kMovieFormatUAVI;
        choice.size = kMovieSizeNormal;
        return choice;
    }

    QTemporaryDir dir_;
    MovieExchangePaths paths_;
};

TEST_F(MovieExporterTest, PhotosAreConvertedAndTheExporterGetsOnlyTheSettingsFile)
{
    InstallRecorder();
    const QDateTime first = QDateTime::fromSecsSinceEpoch(1500000000);
    const QDateTime second = QDateTime::fromSecsSinceEpoch(1600000000);
    const std::vector<std::string> sources{
        Photo("photos/a/IMG.jpg", 1200, 1600, first),
        Photo("photos/b/IMG.jpg", 400, 300, second),
        Path("photos/missing.jpg"),
    };
    QFile broken(dir_.filePath("photos/broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    std::vector<std::string> all = sources;
    all.push_back(Path("photos/broken.jpg"));

    const MovieExporter exporter(paths_);
    ASSERT_TRUE(exporter.IsInstalled());
    ASSERT_TRUE(exporter.PrepareExchange());
    MoviePhotoStaging staging(all, paths_.imageFolder);
    const MoviePhotoStaging::Outcome outcome = staging.Run(nullptr, {});
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(outcome.converted, 2);
    // The missing file and the one that is no picture are counted here, and neither ends the run.
    EXPECT_EQ(outcome.notConverted, 2);

    const QString vga = Q(paths_.imageFolder);
    // Both sources are called IMG.jpg, so the second gets a number. The list is sorted by name,
    // and "(" sorts before ".".
    EXPECT_EQ(QDir(vga).entryList(QDir::Files), (QStringList{"IMG(1).JPG", "IMG.JPG"}));
    // Tall photo: at most 800 x 600 with its aspect kept; a small one stays.
    EXPECT_EQ(QImageReader(vga + "/IMG.JPG").size(), QSize(450, 600));
    EXPECT_EQ(QImageReader(vga + "/IMG(1).JPG").size(), QSize(400, 300));
    EXPECT_EQ(QFileInfo(vga + "/IMG.JPG").lastModified(), first);
    EXPECT_EQ(QFileInfo(vga + "/IMG(1).JPG").lastModified(), second);

    ASSERT_EQ(exporter.WriteSettingsAndStart(Choice()), MovieExporter::kStarted);
    // kStarted says only that the program was started, so what it received has to be waited for.
    const auto arguments = ArgumentRecorder::WaitForArguments(Q(Path("movie")));
    ASSERT_TRUE(arguments);
    EXPECT_EQ(*arguments, QStringList{Q(paths_.settingsFile)});
    QFile ini(Q(paths_.settingsFile));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll().toStdString(), MovieSettingsFile(Choice(), paths_).Text());
    EXPECT_TRUE(QFileInfo::exists(Q(paths_.tempFolder)));
}

TEST_F(MovieExporterTest, StoppingTheStagingThenDiscardingLeavesNothing)
{
    InstallRecorder();
    const MovieExporter exporter(paths_);
    ASSERT_TRUE(exporter.PrepareExchange());
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1500000000);
    MoviePhotoStaging staging({Photo("photos/a/1.jpg", 64, 48, when), Photo("photos/a/2.jpg", 64, 48, when)},
                              paths_.imageFolder);
    // The stop function says yes at once, yet one photo is converted: it is asked after a photo
    // and not before the first.
    const MoviePhotoStaging::Outcome outcome = staging.Run(nullptr, [] { return true; });
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.converted, 1);
    exporter.Discard();
    EXPECT_FALSE(QFileInfo::exists(Q(paths_.imageFolder)));
    EXPECT_FALSE(QFileInfo::exists(Q(paths_.settingsFile)));
    // No recorded arguments, because the run was dropped before WriteSettingsAndStart.
    EXPECT_FALSE(QFileInfo::exists(ArgumentRecorder::OutputFile(Q(Path("movie")))));
}

TEST_F(MovieExporterTest, AnExporterThatCannotStartTakesItsFilesAway)
{
    // Executable by its mode, but no program the system can run.
    QFile fake(Q(paths_.exporter));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    // The literal is split because a hex escape takes in every hex digit that follows, and the E
    // of ELF is one.
    fake.write("\x7f" "ELF garbage");
    fake.close();
    ASSERT_TRUE(fake.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    const MovieExporter exporter(paths_);
    ASSERT_TRUE(exporter.PrepareExchange());
    EXPECT_EQ(exporter.WriteSettingsAndStart(Choice()), MovieExporter::kNotStarted);
    // WriteSettingsAndStart cleans up by itself here; the test does not call Discard.
    EXPECT_FALSE(QFileInfo::exists(Q(paths_.imageFolder)));
    EXPECT_FALSE(QFileInfo::exists(Q(paths_.settingsFile)));
}

TEST_F(MovieExporterTest, AMissingOrPlainFileIsNoExporter)
{
    EXPECT_FALSE(MovieExporter(paths_).IsInstalled());
    // Existing is not enough: the file is created without permission to execute, so it still does
    // not count as installed.
    QFile plain(Q(paths_.exporter));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(MovieExporter(paths_).IsInstalled());
}

TEST_F(MovieExporterTest, TheExporterIsBusyWhileItRuns)
{
    InstallWaitingExporter();
    const MovieExporter exporter(paths_);
    ASSERT_TRUE(exporter.PrepareExchange());
    ASSERT_EQ(exporter.WriteSettingsAndStart(Choice()), MovieExporter::kStarted);
    // This cannot race with the script's end, because the script waits for a file that
    // WaitUntilIdle creates further down.
    EXPECT_TRUE(MovieExporter::IsBusy());
    WaitUntilIdle();
    EXPECT_FALSE(MovieExporter::IsBusy());
}

}  // namespace
