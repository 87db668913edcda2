#pragma once

#include <array>
#include <cstdint>
#include <string>

class LittleEndianReader;

// One page entry of a previous-version job file: the page file's name,
// relative to the template folder in its stored form, and four values that
// nothing uses.
class CPageData {
public:
    static constexpr std::size_t kEntrySize = 540;

    virtual ~CPageData() = default;

    void GetFileName(std::string* out) const { *out = fileName_; }
    const std::string& GetFileName() const { return fileName_; }
    // One 540-byte entry; false when the bytes end inside it.
    bool Read(LittleEndianReader& in);

private:
    std::string fileName_;
    std::array<std::int32_t, 4> values_{};
};
