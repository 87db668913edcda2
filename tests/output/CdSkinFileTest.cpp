/*
 * Checks the reading of four colours from a skin file of key and value lines, where a missing or
 * malformed value falls back to the standard colour for that key alone. The first test writes many
 * small texts to a temporary file and reads each back. The others cover files that are refused as
 * a whole and the skins that ship with the program.
 */
#include "output/cd/CdSkinFile.h"

#include "common/InstallFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The colours have no alpha bits set. The whole QRgb is compared, so "#102030" must give exactly
// 0x102030.
constexpr QRgb kDefaultTitle = 0xF4D06F;
constexpr QRgb kDefaultBackground = 0x1E2A3A;
constexpr QRgb kDefaultText = 0xF0F0F0;
constexpr QRgb kDefaultAccent = 0xE08030;

TEST(CdSkinFileTest, ValuesAreReadAndWhatIsBadTakesTheStandardColour)
{
    // A colour is a # and exactly six hex digits: five, seven or a "g" are refused, and so is
    // "#+12345", whose six characters include a sign. The noise row passes its length of 27
    // because a zero byte would end the text early, and splits its literal so that the digits
    // after \x00 are not read as part of the escape.
    const struct {
        const char* what;
        QByteArray text;
        // Named text_ because text already holds the file's contents.
        QRgb title, background, text_, accent;
    } cases[] = {
        {"good values", "; a skin\nTitle=#102030\nBackground=#405060\nText=#708090\nAccent=#A0b0C0\n",
         0x102030, 0x405060, 0x708090, 0xA0B0C0},
        {"keys in any case, blanks around", "  title = #112233 \nBACKGROUND=#445566\n", 0x112233, 0x445566,
         kDefaultText, kDefaultAccent},
        {"bad colours", "Title=102030\nBackground=#12345\nText=#1234567\nAccent=#12345g\n", kDefaultTitle,
         kDefaultBackground, kDefaultText, kDefaultAccent},
        {"signs and blanks in the digits", "Title=#+12345\nBackground=#12 345\nText=#-FFFFF\n", kDefaultTitle,
         kDefaultBackground, kDefaultText, kDefaultAccent},
        {"missing keys and unknown ones", "Font=Arial\nAccent=#010203\n", kDefaultTitle, kDefaultBackground,
         kDefaultText, 0x010203},
        {"a commented-out value", ";Title=#010101\n", kDefaultTitle, kDefaultBackground, kDefaultText,
         kDefaultAccent},
        {"CRLF lines", "Title=#010101\r\nText=#020202\r\n", 0x010101, kDefaultBackground, 0x020202,
         kDefaultAccent},
        {"a BOM", "\xEF\xBB\xBFTitle=#030303\nAccent=#040404", 0x030303, kDefaultBackground, kDefaultText,
         0x040404},
        {"binary noise", QByteArray("\x00\xFF=\n=#123456\nText=#05\x00" "0505\n", 27), kDefaultTitle,
         kDefaultBackground, kDefaultText, kDefaultAccent},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& one : cases) {
        const QString path = dir.filePath(QStringLiteral("MENUSKIN.CST"));
        QFile file(path);
        // The same file serves all rows; truncating keeps the tail of a longer earlier text out of
        // this one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(one.text);
        // Closing writes out the buffer, so that Read sees the full text.
        file.close();
        const CdSkinFile skin = CdSkinFile::Read(path.toStdString());
        EXPECT_EQ(skin.Title(), one.title) << one.what;
        EXPECT_EQ(skin.Background(), one.background) << one.what;
        EXPECT_EQ(skin.Text(), one.text_) << one.what;
        EXPECT_EQ(skin.Accent(), one.accent) << one.what;
    }
}

TEST(CdSkinFileTest, AFileTooLargeOrMissingIsNotReadAndGivesTheStandardSkin)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString large = dir.filePath(QStringLiteral("large.cst"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A valid title at the very start shows that an oversized file is refused whole, not read up
    // to a limit: the title must still be the standard one.
    file.write("Title=#010101\n");
    file.write(QByteArray(70 * 1024, ';'));
    file.close();

    // The third path is the folder itself, which exists but cannot be read as a file.
    for (const QString& path : {large, dir.filePath(QStringLiteral("missing.cst")), dir.path()}) {
        const CdSkinFile skin = CdSkinFile::Read(path.toStdString());
        EXPECT_EQ(skin.Title(), kDefaultTitle) << path.toStdString();
        EXPECT_EQ(skin.Background(), kDefaultBackground);
    }
}

TEST(CdSkinFileTest, TheShippedStandardSkinGivesItsOwnColours)
{
    std::string cdr;
    ASSERT_TRUE(GetCdrFolder(&cdr));
    for (const char* file : {"/SkinFiles/Standard/MENUSKIN.CST", "/Player/System/LIBS/MENUSKIN.CST"}) {
        const std::string path = cdr + file;
        // A missing file also gives the standard colours, so without this check the comparisons
        // below would pass with nothing read.
        ASSERT_TRUE(QFile::exists(QString::fromStdString(path))) << path;
        const CdSkinFile skin = CdSkinFile::Read(path);
        EXPECT_EQ(skin.Title(), kDefaultTitle);
        EXPECT_EQ(skin.Background(), kDefaultBackground);
        EXPECT_EQ(skin.Text(), kDefaultText);
        EXPECT_EQ(skin.Accent(), kDefaultAccent);
    }
}

}  // namespace
