#pragma once

#include <cstdint>
#include <string>

class QImage;

// The Exif values of a test picture; tests change what they look at.
struct ExifTestValues {
    std::string version = "0220";
    std::uint16_t colorSpace = 1;
    std::uint32_t xResolution[2] = {72, 1};
    std::uint32_t yResolution[2] = {300, 1};
    std::uint16_t orientation = 6;
    std::string comment = "A day at sea";
    bool thumbnail = false;  // a 16 x 12 JPEG thumbnail
};

// Writes a 40 x 20 JPEG (libjpeg's 4:2:0 sampling) whose Exif data exiv2
// writes: make "Maker", model "Model 7", artist "A. Photographer",
// description "Harbour", DateTime "2024:05:06 07:08:09", DateTimeOriginal
// ...:10, DateTimeDigitized ...:11, copyright "Photographer" then "Editor",
// and the values. False when it cannot be written.
bool WriteExifTestJpeg(const std::string& path, const ExifTestValues& values = {});
// The same Exif data over the caller's picture.
bool WriteExifTestJpeg(const std::string& path, const QImage& picture, const ExifTestValues& values = {});
