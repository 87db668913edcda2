#pragma once

#include <string>

namespace platform {

// A file written under a temporary name beside its target and put in the
// target's place only once it is whole. A picture saved onto the file it was
// read from thus stays as it was when the write fails half-way.
class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Where to write; empty when no free name could be found.
    const std::string& WritePath() const { return temporary_; }

    // Puts the written file in the target's place; false leaves the target
    // untouched. A file not committed is removed by the destructor.
    bool Commit();

private:
    std::string target_;
    std::string temporary_;
};

}  // namespace platform
