#include "common/WindowPlacement.h"

#include "common/RegistryAccess.h"

#include <cctype>
#include <vector>

using platform::RegHive;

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
    return static_cast<int>((negative ? 0x10000u - value : value) & 0xFFFFu);
}

}  // namespace

bool LoadWindowPlacement(const std::string& key, int* showState, FlRect* rect,
                         const FlRect& defaultRect)
{
    std::uint32_t state = 0;
    if (showState)
        *showState = ReadRegDword(RegHive::User, key, "WndState", &state) ? static_cast<int>(state) : 1;
    if (!rect)
        return true;
    *rect = defaultRect;

    std::string text;
    if (!ReadRegString(RegHive::User, key, "Position", &text))
        return true;
    std::vector<int> numbers;
    std::size_t start = 0;
    while (numbers.size() < 4) {
        const std::size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? comma : comma - start);
        if (piece.empty() && comma == std::string::npos)
            break;
        numbers.push_back(ToWord(piece));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (numbers.size() == 4)
        *rect = FlRect{numbers[0], numbers[1], numbers[2], numbers[3]};
    return true;
}

WindowPlacement LoadWindowPlacement(const std::string& key, const FlRect& defaultRect)
{
    WindowPlacement placement;
    LoadWindowPlacement(key, &placement.showState, &placement.rect, defaultRect);
    return placement;
}

bool SaveWindowPlacement(const std::string& key, int showState, int left, int top, int right,
                         int bottom)
{
    const bool stateWritten =
        WriteRegDword(RegHive::User, key, "WndState", static_cast<std::uint32_t>(showState));
    long long l = left, t = top, r = right, b = bottom;
    if (l < 0) {
        r -= l;
        l = 0;
    }
    if (t < 0) {
        b -= t;
        t = 0;
    }
    const std::string position =
        std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," + std::to_string(b);
    return WriteRegString(RegHive::User, key, "Position", position) && stateWritten;
}
