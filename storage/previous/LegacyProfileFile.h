#pragma once

#include <QString>

#include <string>
#include <vector>

// An INI file of the previous version, read as the Windows profile functions
// read it: section and key names compare without case, the first of equal
// names counts, values are trimmed and lose one pair of enclosing quotes,
// and a value is at most 1023 characters. Backslashes, commas and percent
// signs stay as written (QSettings would rewrite them).
class LegacyProfileFile {
public:
    static constexpr int kMaxValueChars = 1023;
    // Larger than any profile the previous version wrote; a larger file is a
    // read error.
    static constexpr long long kLargestFile = 1 << 20;

    // False when the file cannot be read or does not convert from the code page.
    bool Load(const std::string& path, unsigned codePage);
    bool Parse(const QByteArray& bytes, unsigned codePage);

    // False when the section or key is missing; *out then stays as it was.
    bool GetString(const std::string& section, const std::string& key, std::string* out) const;

private:
    struct Entry {
        QString section;  // case-folded
        QString key;      // case-folded
        QString value;
    };
    std::vector<Entry> entries_;
};
