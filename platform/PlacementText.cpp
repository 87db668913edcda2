/*
 * Converts a window rectangle to and from four comma-separated numbers, reading each through
 * ToWord into 0..65535 and shifting negative corners to 0 when writing.
 */
#include "platform/PlacementText.h"

#include <cctype>
#include <vector>

namespace platform {

namespace {

// As atoi, kept in 16 bits: the low 16 bits of the number the text starts
// with (0 when it starts with none); never overflows on long texts.
int ToWord(const std::string& piece)
{
    std::size_t i = 0;
    while (i < piece.size() && std::isspace(static_cast<unsigned char>(piece[i])))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '-' || piece[i] == '+'))
        negative = piece[i++] == '-';
    unsigned value = 0;
    for (; i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i])); ++i)
        value = (value * 10 + static_cast<unsigned>(piece[i] - '0')) & 0xFFFFu;
    // Negative numbers wrap as 16-bit ones do: -8 gives 65528, and -0 gives 0 through the final
    // mask.
    return static_cast<int>((negative ? 0x10000u - value : value) & 0xFFFFu);
}

}  // namespace

bool ParsePlacementPosition(const std::string& text, FlRect* rect)
{
    std::vector<int> numbers;
    std::size_t start = 0;
    while (numbers.size() < 4) {
        const std::size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? comma : comma - start);
        // An empty end adds no number, so "1,2,3," is refused, while the gap in "1,,3,4" counts as
        // 0.
        if (piece.empty() && comma == std::string::npos)
            break;
        numbers.push_back(ToWord(piece));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (numbers.size() != 4 || !rect)
        return false;
    *rect = FlRect{numbers[0], numbers[1], numbers[2], numbers[3]};
    return true;
}

std::string FormatPlacementPosition(int left, int top, int right, int bottom)
{
    // Wider than int, so that moving right or bottom cannot overflow. A left of -10 with right 790
    // becomes 0 and 800.
    long long l = left, t = top, r = right, b = bottom;
    if (l < 0) {
        r -= l;
        l = 0;
    }
    if (t < 0) {
        b -= t;
        t = 0;
    }
    return std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," + std::to_string(b);
}

}  // namespace platform
