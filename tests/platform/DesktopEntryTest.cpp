/*
 * Checks how a display name is read from a desktop file and how such a file is found in the XDG
 * application folders. Each test has its own temporary folder, and Write puts the desktop files
 * there and hands back their paths for ReadName. ReadName is given a path and a locale name, and
 * answers an empty string where there is no usable name. Locate is given file names in order of
 * preference and takes its folders from the environment, so its test points the XDG variables into
 * the temporary folder first.
 */
#include "platform/system/DesktopEntry.h"

#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DesktopEntryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Write(const QString& name, const QByteArray& text)
    {
        const QString path = dir_.filePath(name);
        // The parent folders are made first because the Locate test passes names such as
        // "two/applications/burner.desktop", and QFile makes no folders when it opens a file for
        // writing.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(DesktopEntryTest, TheNameOfTheLanguageIsChosenMostSpecificFirst)
{
    const QString path = Write(QStringLiteral("burner.desktop"),
                               "[Desktop Entry]\n"
                               "Type=Application\n"
                               "Name=Disc Burner\n"
                               "Name[nl]=Schijfbrander\n"
                               "Name[nl_BE]=Brander\n"
                               "Name[sr@latin]=Rezac\n"
                               "Name[sr_RS@latin]=Rezac RS\n"
                               "Exec=burner %U\n");
    // Each row falls back from the full locale to the plain name. "nl_NL" has no key of its own
    // and takes Name[nl]; "nl_NL.UTF-8" gives the same, so the encoding plays no part.
    // "sr_ME@latin" misses Name[sr_RS@latin] and takes Name[sr@latin], its country dropped but its
    // modifier kept.
    const struct {
        const char* language;
        const char* name;
    } cases[] = {
        {"nl_NL", "Schijfbrander"},    {"nl_BE", "Brander"},       {"nl", "Schijfbrander"},
        {"nl_NL.UTF-8", "Schijfbrander"}, {"sr_RS@latin", "Rezac RS"}, {"sr_ME@latin", "Rezac"},
        {"de_DE", "Disc Burner"},      {"C", "Disc Burner"},       {"", "Disc Burner"},
    };
    for (const auto& one : cases)
        EXPECT_EQ(platform::DesktopEntry::ReadName(path, QString::fromLatin1(one.language)), QString::fromUtf8(one.name))
            << one.language;
}

TEST_F(DesktopEntryTest, OnlyTheDesktopEntryGroupGivesTheName)
{
    const struct {
        const char* what;
        QByteArray text;
        const char* name;
    } cases[] = {
        {"no group", "Name=Stray\n", ""},
        {"another group only", "[Desktop Action Burn]\nName=Burn now\n", ""},
        {"an action after the entry", "[Desktop Entry]\nExec=x\n[Desktop Action Burn]\nName=Burn now\n", ""},
        {"odd lines", "# comment\n\n[Desktop Entry]\n=nothing\nno equals here\n  Name = Spaced  \n", "Spaced"},
        {"the first of two", "[Desktop Entry]\nName=First\nName=Second\n", "First"},
        {"CRLF and a BOM", "\xEF\xBB\xBF[Desktop Entry]\r\nName=Windows Lines\r\n", "Windows Lines"},
        {"escapes and control characters", "[Desktop Entry]\nName=Two\\sWords\\nand\\\\ \x01more\n", "Two Words and\\ more"},
        {"an empty name", "[Desktop Entry]\nName[nl]=\nName=\n", ""},
        {"not UTF-8 text", "[Desktop Entry]\nName=\xC3\xA9\xFF\n", "\xC3\xA9\xEF\xBF\xBD"},
    };
    for (const auto& one : cases) {
        const QString path = Write(QStringLiteral("case.desktop"), one.text);
        EXPECT_EQ(platform::DesktopEntry::ReadName(path, QStringLiteral("nl_NL")), QString::fromUtf8(one.name))
            << one.what;
    }
}

TEST_F(DesktopEntryTest, WhatIsNoDesktopFileGivesNoName)
{
    EXPECT_TRUE(platform::DesktopEntry::ReadName(dir_.filePath(QStringLiteral("missing.desktop")), QString()).isEmpty());
    EXPECT_TRUE(platform::DesktopEntry::ReadName(dir_.path(), QString()).isEmpty()) << "a folder";
    QByteArray huge("[Desktop Entry]\nName=Huge\n");
    // The name line is complete ahead of the 300 KiB of filler, so the empty answer comes from the
    // file's size and not from a missing name.
    huge.append(QByteArray(300 * 1024, '#'));
    EXPECT_TRUE(platform::DesktopEntry::ReadName(Write(QStringLiteral("huge.desktop"), huge), QString()).isEmpty());
    const QByteArray longName = "[Desktop Entry]\nName=" + QByteArray(1000, 'x') + "\n";
    EXPECT_EQ(platform::DesktopEntry::ReadName(Write(QStringLiteral("long.desktop"), longName), QString()).size(), 259);
}

TEST_F(DesktopEntryTest, LocateFindsTheFirstNamedFileInTheApplicationFolders)
{
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", dir_.filePath(QStringLiteral("home")));
    // XDG_DATA_DIRS is a list parted by colons. The folder "one" is never made, so the search has
    // to pass over a missing folder to reach "two".
    environment.Set("XDG_DATA_DIRS", dir_.filePath(QStringLiteral("one")) + u':' + dir_.filePath(QStringLiteral("two")));
    const QString older = Write(QStringLiteral("two/applications/burner.desktop"), "[Desktop Entry]\n");
    Write(QStringLiteral("two/applications/org.example.Burner.desktop"), "[Desktop Entry]\n");
    const QString user = Write(QStringLiteral("home/applications/org.example.Burner.desktop"), "[Desktop Entry]\n");

    EXPECT_EQ(platform::DesktopEntry::Locate({QStringLiteral("burner.desktop")}), older);
    // The first name exists under both "home" and "two", so this shows XDG_DATA_HOME being
    // searched ahead of XDG_DATA_DIRS.
    EXPECT_EQ(platform::DesktopEntry::Locate({QStringLiteral("org.example.Burner.desktop"), QStringLiteral("burner.desktop")}),
              user)
        << "the user's own file comes first";
    EXPECT_TRUE(platform::DesktopEntry::Locate({QStringLiteral("other.desktop")}).isEmpty());
}

}  // namespace
