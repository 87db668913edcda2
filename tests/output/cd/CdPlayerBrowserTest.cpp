/*
 * Stages the installed player with CdStaging and plays the result in a browser, so that the staged
 * files and the player's own script are tested together. The test first checks that the files
 * named in the show data exist, then compares the pictures shown and the track named for the three
 * show types, and last looks at pixels of the menu. The later steps all work on the one folder
 * staged at the start.
 */
#include "output/cd/CdStaging.h"

#include "platform/images/ImageFileWriters.h"
#include "support/CdPlayerBrowser.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Makes the folder on the way and returns the path, so a call can stand directly in the photo
// list. One flat colour makes a picture easy to find again in a screenshot.
std::string WritePicture(const QString& path, QRgb colour, int width, int height)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(platform::WriteJpegFile(path.toStdString(), image, 95, {}));
    return path.toStdString();
}

// The shipped player, staged with three photos, a skin of our own and the
// B track for type A, played in a real browser.
TEST(CdPlayerBrowserTest, TheStagedShowPlaysThePicturesInOrderWithTheChosenTrackAndSkin)
{
    // Without a browser the test fails instead of being skipped, so a missing one is noticed.
    if (cdplayer::BrowserPath().isEmpty())
        FAIL() << cdplayer::MissingBrowserMessage().toStdString();
    QTemporaryDir dir;
    const std::string player = CdStaging::InstalledPlayerFolder();
    ASSERT_FALSE(player.empty());
    CdStaging staging(player, dir.filePath(QStringLiteral("work/Player")).toStdString());

    CdStagingInput input;
    // Two photos share a name in different folders, which forces the staged name zebra(1).JPG. The
    // "#" would start a fragment in a URL if the player did not escape it.
    input.photos = {WritePicture(dir.filePath("p/zebra.jpg"), qRgb(200, 0, 0), 900, 600),
                    WritePicture(dir.filePath("p/apple #1.jpg"), qRgb(0, 200, 0), 600, 900),
                    WritePicture(dir.filePath("q/zebra.jpg"), qRgb(0, 0, 200), 640, 480)};
    ASSERT_TRUE(testfiles::WriteFile(dir.filePath("skin/Red/MENUSKIN.CST").toStdString(), "Background=#204060\n"));
    WritePicture(dir.filePath("skin/Red/Thumbnail.jpg"), qRgb(230, 20, 20), 160, 120);
    input.skinFile = dir.filePath("skin/Red/MENUSKIN.CST").toStdString();
    // Types A and B both take the B track and type C keeps its own.
    input.music[0].builtinIndex = 1;
    input.music[1].builtinIndex = 1;
    input.music[2].builtinIndex = 2;
    ASSERT_EQ(staging.Stage(input, nullptr, {}), CdStaging::kStaged);
    const QString folder = QString::fromStdString(staging.Folder());

    // Gathers the photos, tracks and skin picture the show names; the names are relative to the
    // staged folder.
    const QJsonObject show = cdplayer::ShowData(folder);
    ASSERT_FALSE(show.isEmpty());
    QStringList named;
    for (const QJsonValue& photo : show.value("photos").toArray())
        named << photo.toString();
    for (const QJsonValue& track : show.value("tracks").toObject())
        named << track.toString();
    named << show.value("skin").toObject().value("picture").toString();
    for (const QString& name : named)
        EXPECT_TRUE(QFileInfo(QDir(folder).filePath(name)).isFile()) << name.toStdString();

    // The order is that of input.photos, not of the alphabet: zebra comes before apple.
    const QString played = cdplayer::PlayedDocument(folder, QStringLiteral("A"), 3);
    const QStringList expected{QStringLiteral("VGA/zebra.JPG"), QStringLiteral("VGA/apple #1.JPG"),
                               QStringLiteral("VGA/zebra(1).JPG")};
    EXPECT_EQ(cdplayer::ShownPictures(played), expected) << played.toStdString();
    EXPECT_TRUE(played.contains(QStringLiteral("data-track=\"System/LIBS/COMMON/MEDIAS/BGM_A.MP3\"")));
    // The other two types show the same pictures through their own
    // transitions, each with its track.
    for (const QString& type : {QStringLiteral("B"), QStringLiteral("C")}) {
        const QString other = cdplayer::PlayedDocument(folder, type, 3);
        EXPECT_EQ(cdplayer::ShownPictures(other), expected) << type.toStdString();
        EXPECT_TRUE(other.contains(QStringLiteral("data-track=\"System/LIBS/COMMON/MEDIAS/BGM_%1.MP3\"").arg(type)))
            << type.toStdString();
    }
    // The track keeps the name BGM_A.MP3 in the player, so only its bytes tell that the B track
    // was put there.
    EXPECT_EQ(testfiles::ReadFile(QDir(folder).filePath("System/LIBS/COMMON/MEDIAS/BGM_A.MP3").toStdString()),
              testfiles::ReadFile(player + "/System/LIBS/COMMON/MEDIAS/BGM_B.MP3"));

    // The menu: the skin's background and its picture.
    const QImage menu = cdplayer::MenuScreenshot(folder);
    ASSERT_FALSE(menu.isNull());
    EXPECT_EQ(menu.pixel(5, 5), qRgb(0x20, 0x40, 0x60));
    // The thumbnail has 160 x 120 = 19200 pixels, so more than 60000 near its colour means the
    // menu shows it enlarged.
    EXPECT_GT(cdplayer::PixelsNear(menu, qRgb(230, 20, 20)), 300 * 200);
}

}  // namespace
