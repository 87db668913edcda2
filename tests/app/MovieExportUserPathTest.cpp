// The movie export in the running editor: over the main window, on the job's
// photos, the user names the movie, picks the uncompressed AVI format and an
// own music file and presses Start; the outside exporter then has its
// settings file and the converted photos, and the dialog is closed.

#include "ViewFixture.h"

#include "library/database/CFLFolderTreeDB.h"
#include "output/dialogs/CFLDlgExportToMovieSetting.h"
#include "output/movie/MovieExchangePaths.h"
#include "platform/images/ImageFileWriters.h"
#include "support/ArgumentRecorder.h"

#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace apptest {
namespace {

// Finds the first child widget of the given type whose text is exactly the one asked for, or null
// when there is none. The ampersand that marks the keyboard shortcut is part of that text, so a
// caller passes "&Start" and not "Start".
template <typename Widget>
Widget* WithText(const QWidget& dialog, const QString& text)
{
    for (Widget* widget : dialog.findChildren<Widget*>())
        if (widget->text() == text)
            return widget;
    return nullptr;
}

// A short mono WAV file, as a user's own music.
bool WriteWav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // QDataStream writes big-endian unless told otherwise, while the numbers in a WAV file are
    // little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    // At 2 bytes a sample the 800 samples take 1600 bytes, so the RIFF size written is 36 + 1600 =
    // 1636. At 8000 samples a second they last a tenth of a second.
    const quint32 samples = 800;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(i % 64);
    return out.status() == QDataStream::Ok;
}

class MovieExportUserPathTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(MovieFolder()));
        // The recorder stands under the exporter's program name in the folder that MOVIE_FOLDER
        // names, so a start of the exporter leaves its arguments there for the test to read.
        ASSERT_TRUE(ArgumentRecorder::Write(MovieFolder() + QStringLiteral("/ReelWriter")));
        WriteMachineString("MOVIE_FOLDER", MovieFolder().toStdString());
    }
    void TearDown() override
    {
        // The exchange folder belongs to the user and lies outside the movie folder made here, so
        // it is removed separately; otherwise photos of one run could be counted in the next.
        MovieExchangePaths paths;
        if (MovieExchangePaths::ForThisUser(&paths))
            QDir(QString::fromStdString(paths.base)).removeRecursively();
        ViewFixture::TearDown();
    }

    QString MovieFolder() const { return QString::fromStdString(Path("Movie Program")); }
};

TEST_F(MovieExportUserPathTest, TheJobsPhotosGoToTheExporterWithItsSettings)
{
    // A fatal failure inside a helper only returns from that helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    ASSERT_NE(database, nullptr);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("disk"))));
    for (int i = 1; i <= 3; ++i) {
        const std::string path = Path("disk") + "/foto" + std::to_string(i) + ".jpg";
        // The photos are larger than the exported size but have the same 4:3 shape: 1200 x 900
        // scaled by two thirds is the 800 x 600 expected at the end.
        QImage image(1200, 900, QImage::Format_RGB32);
        image.fill(QColor(60 * i, 20, 200 - 50 * i));
        ASSERT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
        ASSERT_NE(database->ImportImage(path, 0, false), nullptr);
    }
    const QString music = QString::fromStdString(Path("disk/Lied.wav"));
    ASSERT_TRUE(WriteWav(music));
    const QString movie = QString::fromStdString(Path("films/Vakantie"));

    CFLDlgExportToMovieSetting dialog(Frame(), database, 0);
    bool drove = false;
    // exec() blocks until the dialog ends, so the user's steps are queued first and run once its
    // event loop turns.
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("movieEdit")), movie);
        auto* formats = dialog.findChild<QComboBox*>(QStringLiteral("formatList"));
        formats->setCurrentIndex(formats->findText(QStringLiteral("AVI-film (ongecomprimeerd)")));
        QRadioButton* own = WithText<QRadioButton>(dialog, QStringLiteral("Aan&gepast"));
        ASSERT_NE(own, nullptr);
        // The click lands near the left edge, on the round indicator, since the middle of a wide
        // radio button can lie beyond its label.
        QTest::mouseClick(own, Qt::LeftButton, {}, QPoint(6, own->height() / 2));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("musicEdit")), music);
        // Set before Start is pressed, so it shows that each earlier step was reached.
        drove = true;
        WithText<QPushButton>(dialog, QStringLiteral("&Start"))->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    ASSERT_TRUE(drove);
    EXPECT_FALSE(dialog.isVisible());

    MovieExchangePaths paths;
    ASSERT_TRUE(MovieExchangePaths::ForThisUser(&paths));
    // The exporter is a process of its own, so its arguments may arrive after the dialog has
    // closed.
    const auto arguments = ArgumentRecorder::WaitForArguments(MovieFolder());
    ASSERT_TRUE(arguments);
    EXPECT_EQ(*arguments, QStringList{QString::fromStdString(paths.settingsFile)});

    QFile ini(QString::fromStdString(paths.settingsFile));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString settings = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(settings.contains(QStringLiteral("[BGM]\r\nTYPE=\r\nPATHNAME=") + music + "\r\n"));
    // The movie was typed without an extension; the settings carry it with .avi added, to match
    // the chosen format.
    EXPECT_TRUE(settings.contains(QStringLiteral("[SAVEFILE]\r\nPATHNAME=") + movie + ".avi\r\n"));
    EXPECT_TRUE(settings.contains(QStringLiteral("FORMAT=UAVI\r\nQUALITY=HIGH\r\n")));

    const QDir vga(QString::fromStdString(paths.imageFolder));
    const QStringList photos = vga.entryList(QDir::Files);
    EXPECT_EQ(photos.size(), 3);
    for (const QString& photo : photos) {
        // The size comes from the reader without decoding the whole picture.
        QImageReader reader(vga.filePath(photo));
        EXPECT_EQ(reader.format(), QByteArray("jpeg")) << photo.toStdString();
        EXPECT_EQ(reader.size(), QSize(800, 600)) << photo.toStdString();
    }
}

}  // namespace
}  // namespace apptest
