/*
 * Reads the installed background tracks from the CD folder and checks that they look like MP3 data
 * and differ in content.
 */
#include "common/InstallFolders.h"

#include <QFile>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The player's three background tracks as installed: MP3 data, each its own.
TEST(ShippedCdDataTest, TheThreeMusicTracksAreDistinctMp3Files)
{
    std::string cdr;
    ASSERT_TRUE(GetCdrFolder(&cdr));
    std::set<QByteArray> tracks;
    for (const char* name : {"BGM_A.MP3", "BGM_B.MP3", "BGM_C.MP3"}) {
        QFile file(QString::fromStdString(cdr + "/Player/System/LIBS/COMMON/MEDIAS/") + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        // The size is checked first, because the frame test below reads the first two bytes.
        ASSERT_GT(bytes.size(), 1000) << name;
        const bool tagged = bytes.startsWith("ID3");
        // An MPEG frame starts with eleven set bits: 0xFF, then the top three bits of the next
        // byte.
        const bool frame = static_cast<unsigned char>(bytes[0]) == 0xFF && (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
        EXPECT_TRUE(tagged || frame) << name;
        // Equal contents fall together in the set, so three entries mean three different tracks.
        tracks.insert(bytes);
    }
    EXPECT_EQ(tracks.size(), 3u);
}

}  // namespace
