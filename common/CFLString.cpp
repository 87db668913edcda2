/*
 * Keeps a UTF-16 string, converts it to and from the system code page through CodePages, and
 * replaces text in it. Both replace methods share one scanning loop and differ only in how they
 * compare two units. Conversions fail on text that cannot be mapped instead of putting in
 * substitutes.
 */
#include "common/CFLString.h"

#include "platform/system/CodePages.h"

#include <QChar>

#include <cstddef>

using platform::CodePages;

CFLString::CFLString(const char16_t* text)
    : text_(text ? text : u"")
{
}

CFLString::CFLString(const std::u16string& text)
    : text_(text)
{
}

CFLString::CFLString(const char* text)
{
    MultiByteToWide(text, &text_);
}

CFLString& CFLString::operator=(const char16_t* text)
{
    text_ = text ? text : u"";
    return *this;
}

CFLString& CFLString::operator=(const char* text)
{
    // Converted aside, so a failure leaves the present text untouched.
    std::u16string converted;
    if (MultiByteToWide(text, &converted))
        text_ = std::move(converted);
    return *this;
}

int CFLString::GetLength() const
{
    return static_cast<int>(text_.size());
}

bool CFLString::IsEmpty() const
{
    return text_.empty();
}

const char16_t* CFLString::GetBuffer() const
{
    return text_.c_str();
}

bool CFLString::GetText(const char16_t** out) const
{
    *out = text_.c_str();
    return true;
}

template <typename Equal>
int CFLString::ReplaceWith(const char16_t* find, const char16_t* replacement, Equal equal)
{
    if (!find || !replacement || text_.empty())
        return 0;
    const std::u16string_view what(find);
    const std::u16string_view with(replacement);
    // An empty find text would match everywhere without moving on.
    if (what.empty())
        return 0;

    // Signed, because removing text at position 0 moves p to -1 before the loop's ++p brings it
    // back to 0.
    const auto f = static_cast<std::ptrdiff_t>(what.size());
    const auto r = static_cast<std::ptrdiff_t>(with.size());
    int count = 0;
    for (std::ptrdiff_t p = 0; p < static_cast<std::ptrdiff_t>(text_.size()); ++p) {
        // The size is read anew each round since replacing changes it; this test also keeps p + i
        // inside the text.
        if (static_cast<std::ptrdiff_t>(text_.size()) - p < f)
            break;  // a shorter tail never matches
        bool match = true;
        for (std::ptrdiff_t i = 0; i < f && match; ++i)
            match = equal(text_[p + i], what[i]);
        if (!match)
            continue;
        text_.replace(p, f, with);
        ++count;
        // Steps to the last inserted unit, and ++p then passes it. Replacing "aa" by "b" in "aaa"
        // gives "ba" and a count of 1; removing "x" from "xxa" stays at 0 twice and gives "a".
        p += r - 1;
    }
    return count;
}

int CFLString::Replace(const char16_t* find, const char16_t* replacement)
{
    return ReplaceWith(find, replacement, [](char16_t a, char16_t b) { return a == b; });
}

int CFLString::ReplaceNoCase(const char16_t* find, const char16_t* replacement)
{
    // Folds one unit at a time, so a match has the same length as the find text: "ß" does not
    // match "ss".
    return ReplaceWith(find, replacement, [](char16_t a, char16_t b) {
        return a == b || QChar::toCaseFolded(char32_t{a}) == QChar::toCaseFolded(char32_t{b});
    });
}

bool CFLString::ToMultiByte(std::string* out) const
{
    // Only a pointer is passed on, so the conversion ends at the first NUL in the text.
    return WideToMultiByteString(text_.c_str(), out);
}

bool CFLString::MultiByteToWide(const char* text, std::u16string* out)
{
    if (!text || !out)
        return false;
    return CodePages::ToUtf16(text, CodePages::kSystem, CodePages::Unmappable::Fail, out);
}

CFLString operator+(const CFLString& first, const CFLString& second)
{
    return CFLString(first.Text() + second.Text());
}

bool WideToMultiByteString(const char16_t* text, std::string* out)
{
    if (!text || !out)
        return false;
    return CodePages::FromUtf16(text, CodePages::kSystem, CodePages::Unmappable::Fail, out);
}
