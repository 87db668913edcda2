/*
 * Converts text between one code page and UTF-16 into a buffer the caller supplies. Both
 * directions answer the units written, closing NUL included, or 0 on failure.
 */
#include "common/CCodeTranser.h"

#include <algorithm>
#include <string>

using platform::CodePages;

namespace {

// Copies the converted text and its NUL when they fit; answers the units
// written, or 0.
template <typename Unit>
int CopyWithNul(const std::basic_string<Unit>& text, Unit* out, int outUnits)
{
    // Text that does not fit is refused whole, not cut: "abc" needs 4 units, so a buffer of 3
    // stays untouched. Empty text needs 1 unit and answers 1, which tells it from a failure.
    if (!out || outUnits <= 0 || text.size() + 1 > static_cast<std::size_t>(outUnits))
        return 0;
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = Unit{};
    return static_cast<int>(text.size() + 1);
}

}  // namespace

CCodeTranser::CCodeTranser(unsigned codePage)
    : codePage_(codePage)
{
}

int CCodeTranser::ToUnicode(const char* text, char16_t* out, int outChars) const
{
    std::u16string converted;
    if (!text || !CodePages::ToUtf16(text, codePage_, CodePages::Unmappable::Substitute, &converted))
        return 0;
    return CopyWithNul(converted, out, outChars);
}

int CCodeTranser::ToMultiByte(const char16_t* text, char* out, int outBytes) const
{
    std::string converted;
    if (!text || !CodePages::FromUtf16(text, codePage_, CodePages::Unmappable::Substitute, &converted))
        return 0;
    return CopyWithNul(converted, out, outBytes);
}
