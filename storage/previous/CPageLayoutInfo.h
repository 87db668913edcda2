#pragma once

#include <array>
#include <cstdint>

// The page layout record of a previous-version job file: 16 values, of which
// the new-job conversion reads the paper number (0), the orientation code (2)
// and the paper's two side lengths in 0.1 mm (6 and 7).
class CPageLayoutInfo {
public:
    static constexpr int kValueCount = 16;
    static constexpr int kPaperNumber = 0;
    static constexpr int kOrientation = 2;
    static constexpr int kSideA = 6;
    static constexpr int kSideB = 7;

    CPageLayoutInfo() { Clear(); }
    virtual ~CPageLayoutInfo() = default;
    CPageLayoutInfo(const CPageLayoutInfo&) = default;
    CPageLayoutInfo& operator=(const CPageLayoutInfo&) = default;

    void Clear()
    {
        values_.fill(0);
        values_[2] = 1;
        values_[3] = 1;
    }
    std::int32_t GetValue(int index) const { return values_[static_cast<std::size_t>(index)]; }
    void SetValue(int index, std::int32_t value) { values_[static_cast<std::size_t>(index)] = value; }

private:
    std::array<std::int32_t, kValueCount> values_{};
};
