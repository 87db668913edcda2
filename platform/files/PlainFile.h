#pragma once

#include <cstddef>
#include <string>

namespace platform {

// A small file the program keeps beside files of the user's (a mark, a
// note), used only where its name holds a plain file. The name is never
// followed as a link, and nothing waits on a pipe or a device of that name:
// such a name is not the program's, and is left as it is. What is read is
// read only up to a size its caller gives, so a large file of that name
// costs nothing.
class PlainFile {
public:
    static constexpr int kOk = 0;
    static constexpr int kMissing = 1;
    // A link, a folder, a pipe, a device: anything but a plain file.
    static constexpr int kNotPlain = 2;
    // Not to be written: another user's, a file with other names too
    // (hard links), or one that holds `limit` bytes already.
    static constexpr int kRefused = 3;
    static constexpr int kFailed = 4;

    // Reads at most `limit` bytes into `text`; `whole` (when given) tells
    // whether that was all the file holds.
    static int Read(const std::string& path, std::size_t limit, std::string* text, bool* whole = nullptr);
    // Adds `text` at the end in one write, to a plain file of this user's
    // that holds less than `limit` bytes and has no other name; a missing
    // file is made as a plain file only this user may read.
    static int Append(const std::string& path, const std::string& text, std::size_t limit);
    // Makes a new plain file holding `text`; whatever has the name already
    // stays as it is (kFailed).
    static int Create(const std::string& path, const std::string& text);
    // Removes the name where it holds a plain file; anything else stays.
    static int Remove(const std::string& path);
    // What the name holds: kOk for a plain file, kMissing, kNotPlain, or
    // kFailed when it cannot be told.
    static int KindOf(const std::string& path);
};

}  // namespace platform
