#pragma once

#include "BenchScale.h"
#include "BenchExifBlock.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/gfx/Bitmap.h"

#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

namespace bench {

// FOLIMO_BENCH_PICTURES makes the folder smaller for a quick look.
inline int PictureCount()
{
    return CountFrom("FOLIMO_BENCH_PICTURES", 500, 8);
}

// A folder of camera-like JPEGs between 2 and 6 megapixels: smooth light
// with fine texture, so the streams are as large as a camera's, each with a
// camera's Exif segment. Written once.
inline const std::string& PhotoFolder()
{
    static QTemporaryDir folder;
    static const std::string path = [] {
        gfx::Bitmap::RaiseImageAllocationLimit();
        const int count = PictureCount();
        for (int i = 0; i < count; ++i) {
            const int megapixels = 2 + i % 5;
            const int width = megapixels == 2 ? 1632 : megapixels == 3 ? 2048 : megapixels == 4 ? 2304 : megapixels == 5 ? 2592 : 3008;
            const int height = megapixels * 1000000 / width;
            QImage image(width, height, QImage::Format_RGB888);
            for (int y = 0; y < height; ++y) {
                uchar* row = image.scanLine(y);
                for (int x = 0; x < width; ++x) {
                    row[3 * x] = static_cast<uchar>(x / 12 + i + ((x * y) >> 9));
                    row[3 * x + 1] = static_cast<uchar>(y / 10 + ((x ^ (y + i)) & 15));
                    row[3 * x + 2] = static_cast<uchar>((x + y) / 30 + i * 3);
                }
            }
            const std::string photo = folder.path().toStdString() + "/IMG_" + std::to_string(1000 + i) + ".jpg";
            platform::WriteJpegFile(photo, image, 92, {});
            AddCameraExif(photo, width, height, i);
        }
        return folder.path().toStdString();
    }();
    return path;
}

}  // namespace bench
