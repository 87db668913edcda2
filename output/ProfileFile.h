#pragma once

#include <string>
#include <vector>

// A settings file in the profile format outside programs read: sections in
// brackets, each followed by its key=value lines. Sections and keys stay in
// the order they were first set, a key set again keeps its place and takes
// the new value. Lines end in CR LF and the text is UTF-8.
//
// The file is written whole, in place of any older one: nothing of a
// previous file under that name is merged in.
class ProfileFile {
public:
    void Set(const std::string& section, const std::string& key, const std::string& value);
    std::string Text() const;
    // False, with no file or the old one kept, when it cannot be written or a
    // value holds a line break: a value ends at the line's end, so the rest
    // would become lines of its own.
    bool Write(const std::string& path) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    std::vector<Section> sections_;
};
