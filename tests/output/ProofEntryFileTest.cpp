/*
 * Pins down the text of an entry file and what a write does to the file already at its path. The
 * expected text is spelled out once, line ends included; the write tests then compare the file on
 * disk with what Text() returns. A refused write, whether for the folder or for an image path,
 * must leave the earlier file byte for byte as it was.
 */
#include "output/ProofEntryFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that does not open reads as "(none)", so a missing file cannot pass for an empty one.
std::string ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
}

TEST(ProofEntryFileTest, TheEntrySectionComesFirstThenTheImagesInTheirOrder)
{
    // The entry number stands as it is, while the image number in the section name has two digits:
    // image 2 gives [IMAGE02].
    ProofEntryFile entry(12);
    entry.AddImage(2, "/home/ik/Export/Trip02.TIF");
    entry.AddImage(11, "/home/ik/Mijn reis/Tripé11.TIF");
    EXPECT_EQ(entry.Text(), "[ENTRY]\r\nEntryNum=12\r\n"
                            "[IMAGE02]\r\nPATH=\"/home/ik/Export/Trip02.TIF\"\r\n"
                            "[IMAGE11]\r\nPATH=\"/home/ik/Mijn reis/Tripé11.TIF\"\r\n");
}

TEST(ProofEntryFileTest, AnOlderFileOfTheNameIsReplacedWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("20261215040506.ini"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old text has sections the new one lacks, so anything left of it would show in the
        // comparison.
        old.write("[ENTRY]\r\nEntryNum=9\r\n[IMAGE09]\r\nPATH=\"/old/Trip09.TIF\"\r\n[OTHER]\r\nKEY=1\r\n");
    }
    ProofEntryFile entry(3);
    entry.AddImage(1, "/new/Trip01.JPG");
    ASSERT_TRUE(entry.Write(path.toStdString()));
    EXPECT_EQ(ReadAll(path), entry.Text());

    // The folder "missing" does not exist, so this write fails, and the file written before keeps
    // its text.
    EXPECT_FALSE(entry.Write(dir.filePath(QStringLiteral("missing/x.ini")).toStdString()));
    EXPECT_EQ(ReadAll(path), entry.Text());
}

// The proof program reads PATH up to the line's end: a folder whose name
// breaks the line would hand it a cut path and sections of the name's
// making, so no entry file is written and the old one stays.
TEST(ProofEntryFileTest, APathThatBreaksTheLineWritesNoEntry)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("20261215040506.ini"));
    ProofEntryFile before(1);
    ASSERT_TRUE(before.Write(path.toStdString()));
    const struct {
        const char* what;
        std::string path;
        bool written;
    } rows[] = {
        {"line feed", "/home/ik/x\n[IMAGE09]\nPATH=\"/etc/passwd\"/Trip01.TIF", false},
        {"carriage return", "/home/ik/x\rTrip/Trip01.TIF", false},
        {"quotes and spaces", "/home/ik/Mijn \"beste\" reis/Trip01.TIF", true},
    };
    for (const auto& row : rows) {
        ProofEntryFile entry(2);
        // The first image is a good one: a single bad path is enough to refuse the whole file.
        entry.AddImage(1, "/home/ik/Export/Trip01.TIF");
        entry.AddImage(2, row.path);
        EXPECT_EQ(entry.Write(path.toStdString()), row.written) << row.what;
        EXPECT_EQ(ReadAll(path), row.written ? entry.Text() : before.Text()) << row.what;
        // Puts the old file back, since the next row again compares a refusal with it.
        if (row.written) {
            ASSERT_TRUE(before.Write(path.toStdString()));
        }
    }
}

}  // namespace
