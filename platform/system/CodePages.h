#pragma once

#include <string>
#include <string_view>

namespace platform {

// Conversion between UTF-16 and 8-bit texts in a numbered code page, as the
// files and settings of the previous Windows version were written. It never
// touches the process locale, so it is safe on any thread and leaves number
// formatting alone.
class CodePages {
public:
    // The code page that stands for "the system's 8-bit text": UTF-8 here.
    static constexpr unsigned kSystem = 0;
    static constexpr unsigned kUtf8 = 65001;
    static constexpr unsigned kWindows1252 = 1252;
    static constexpr unsigned kShiftJis = 932;

    // What to do with a byte sequence that is not valid in the code page, or a
    // character that the code page cannot hold.
    enum class Unmappable {
        Fail,        // the conversion fails
        Substitute,  // U+FFFD when reading, '?' when writing, and go on
    };

    // True when the code page can be converted here.
    static bool IsAvailable(unsigned codePage);

    static bool ToUtf16(std::string_view text, unsigned codePage, Unmappable policy,
                        std::u16string* out);
    static bool FromUtf16(std::u16string_view text, unsigned codePage, Unmappable policy,
                          std::string* out);
};

}  // namespace platform
