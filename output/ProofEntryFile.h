#pragma once

#include <string>
#include <vector>

// The entry file the proof program reads the exported pictures from, as a
// profile file: section ENTRY with the job's page count in EntryNum (the
// program reads it as such, whatever was exported), then one section
// IMAGEnn per exported page, nn its 1-based number, with the picture's full
// path in double quotes. Lines end in CR LF, text is UTF-8 and the sections
// stay in the order they were added.
//
// The file is written whole, in place of any older one: an entry file is
// never merged into what a previous export left under its name.
class ProofEntryFile {
public:
    explicit ProofEntryFile(int entryCount) : entryCount_(entryCount) {}

    void AddImage(int page, const std::string& path);
    std::string Text() const;
    // False, with no file or the old one kept, when it cannot be written or
    // a path holds a line break, which the file cannot carry.
    bool Write(const std::string& path) const;

private:
    struct Image {
        int page;
        std::string path;
    };

    int entryCount_;
    std::vector<Image> images_;
};
