/*
 * Gives image tests a folder of their own, painters for predictable pictures, and helpers that put
 * pictures or raw bytes into the folder and return the full path. A test usually paints with
 * Gradient or Palette, passes the result to Save and hands the path to the code it checks.
 */
#pragma once

#include "platform/images/ImageFileWriters.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

// A temporary folder with pictures of every kind the tests make.
class ImageFilesFixture : public ::testing::Test {
public:
    static QImage Gradient(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            // Red grows with x and green with y, stopping short of 255: a width of 4 gives 0, 63,
            // 127, 191.
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
        }
        return image;
    }

    // An 8-bit palette picture: grey entries only, or with colours.
    static QImage Palette(int width, int height, bool grey)
    {
        QImage image(width, height, QImage::Format_Indexed8);
        QList<QRgb> table;
        // All 256 entries are filled, so any 8-bit index is valid. In the colour table entry 100
        // is (100, 155, 50).
        for (int i = 0; i < 256; ++i)
            table.append(grey ? qRgb(i, i, i) : qRgb(i, 255 - i, i / 2));
        image.setColorTable(table);
        for (int y = 0; y < height; ++y) {
            // For an indexed image setPixel takes a table index, not a colour; the sum wraps, so
            // 300 becomes 44.
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, static_cast<uint>((x + y) % 256));
        }
        return image;
    }

    // A file that cannot be opened gives the same empty result as an empty one.
    static QByteArray ReadAll(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

protected:
    std::string Path(const std::string& name) const { return folder_.path().toStdString() + '/' + name; }

    std::string Save(const std::string& name, const QImage& image, const char* kind) const
    {
        const std::string path = Path(name);
        bool saved = false;
        // JPEG and TIFF go through the platform writers, other kinds through Qt.
        if (std::string(kind) == "JPEG")
            saved = platform::WriteJpegFile(path, image, 90, {});
        else if (std::string(kind) == "TIFF")
            saved = platform::WriteTiffFile(path, image, {});
        else
            saved = image.save(QString::fromStdString(path), kind);
        // A failed save marks the test as failed but does not stop it; the path is returned all
        // the same.
        EXPECT_TRUE(saved) << name;
        return path;
    }

    std::string Write(const std::string& name, const QByteArray& bytes) const
    {
        const std::string path = Path(name);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Removed with its contents when the fixture is destroyed, after each test.
    QTemporaryDir folder_;
};
