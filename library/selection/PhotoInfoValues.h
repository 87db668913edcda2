#pragma once

#include <QString>

#include <array>
#include <string>

class CFLImageFileLocator;
struct ImageFileInfo;
struct ImageInfoRecord;

// The eight details the photo selection window shows of the focused photo,
// in the order of their labels (strings 167 to 174): file name, file date,
// format, file size, pixel size, date taken, camera maker and colour
// profile. A missing date, size or maker is "-", a missing profile "None"
// (or which colour space the Exif data names).
struct PhotoInfoValues {
    static constexpr int kCount = 8;
    static constexpr int kFirstLabel = 167;

    std::array<QString, kCount> values;

    // The record's details; its original is found through the locator (none:
    // no file is read). The picture is not decoded: a size the record lacks
    // comes from the file's header.
    static PhotoInfoValues For(const ImageInfoRecord& record, const CFLImageFileLocator* locator);
    // The same from a record's file block and its original's absolute path
    // (empty: no file is read).
    static PhotoInfoValues For(const ImageFileInfo& info, const std::string& path);
    // What an Exif colour space says when the file embeds no profile;
    // `hasExif` false gives "None".
    static QString ColourSpaceText(bool hasExif, int colourSpace);
};
