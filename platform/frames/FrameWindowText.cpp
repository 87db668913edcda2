/*
 * Turns a list of frame windows into text and back. Parse cuts the text into lines, and ParseLine
 * cuts each line into five fields and passes the result through IsSound; one bad line discards the
 * whole list. Format writes the same fields in the same order, using the shortest form of each
 * fraction that reads back to the same double.
 */
#include "platform/frames/FrameWindowText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

constexpr std::size_t kMaxTextBytes = 64 * 1024;
constexpr std::size_t kMaxWindows = 1000;
constexpr std::int32_t kFullTurn = 36000;
constexpr std::size_t kFields = 5;

std::string_view Trimmed(std::string_view s)
{
    // Counting the carriage return as blank lets text with CRLF line ends parse.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The number must fill the field: "0.5x" and an empty field both fail. `*out` may already be set
// on failure, as "0.5x" stores 0.5, so the caller has to discard it.
template <typename Number>
bool ParseWhole(std::string_view field, Number* out)
{
    const char* end = field.data() + field.size();
    const auto [ptr, error] = std::from_chars(field.data(), end, *out);
    return error == std::errc{} && ptr == end;
}

std::optional<FrameWindow> ParseLine(std::string_view line)
{
    std::array<std::string_view, kFields> fields;
    std::size_t count = 0;
    while (true) {
        const std::size_t comma = line.find(',');
        // Tested before storing, or a sixth field would be written past the array. A trailing
        // comma counts as one more, empty field, so "0,0,1,1,0," is refused.
        if (count == kFields)
            return std::nullopt;
        fields[count++] = Trimmed(line.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        line.remove_prefix(comma + 1);
    }
    FrameWindow window;
    if (count != kFields || !ParseWhole(fields[0], &window.left) || !ParseWhole(fields[1], &window.top)
        || !ParseWhole(fields[2], &window.right) || !ParseWhole(fields[3], &window.bottom)
        || !ParseWhole(fields[4], &window.angle) || !FrameWindowText::IsSound(window))
        return std::nullopt;
    return window;
}

void AppendNumber(std::string* text, double value)
{
    // The shortest form of a double takes at most 24 characters, so the buffer suffices.
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text->append(buffer.data(), result.ptr);
}

}  // namespace

// The strict comparisons refuse windows without width or height; a full turn of 36000 passes
// either way.
bool FrameWindowText::IsSound(const FrameWindow& w)
{
    const auto fraction = [](double v) { return std::isfinite(v) && v >= 0 && v <= 1; };
    return fraction(w.left) && fraction(w.top) && fraction(w.right) && fraction(w.bottom) && w.left < w.right
           && w.top < w.bottom && std::abs(w.angle) <= kFullTurn;
}

std::optional<std::vector<FrameWindow>> FrameWindowText::Parse(std::string_view text)
{
    if (text.size() > kMaxTextBytes)
        return std::nullopt;
    std::vector<FrameWindow> windows;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // Drops the line with its newline, or all that is left when the last line has none, so
        // that each pass shortens the text and the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty())
            continue;
        const std::optional<FrameWindow> window = ParseLine(line);
        // The count is tested before adding: 1000 windows pass, and one more refuses the list.
        // Blank lines do not count.
        if (!window || windows.size() == kMaxWindows)
            return std::nullopt;
        windows.push_back(*window);
    }
    return windows;
}

std::string FrameWindowText::Format(const std::vector<FrameWindow>& windows)
{
    std::string text;
    for (const FrameWindow& w : windows) {
        for (const double v : {w.left, w.top, w.right, w.bottom}) {
            AppendNumber(&text, v);
            text += ',';
        }
        text += std::to_string(w.angle);
        text += '\n';
    }
    return text;
}

}  // namespace platform
