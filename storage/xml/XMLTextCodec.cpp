/*
 * Converts between UTF-8 and the DOM's UTF-16 one code point at a time. Towards the DOM,
 * Utf8ToXmlText decodes and CleanXmlText pairs surrogates, and both drop what IsXmlChar rejects.
 * The way back, XmlTextToUtf8, filters nothing and only replaces lone surrogates.
 */
#include "storage/xml/XMLTextCodec.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

void AppendUtf16(std::u16string* out, char32_t c)
{
    if (c < 0x10000) {
        out->push_back(static_cast<char16_t>(c));
        return;
    }
    // U+1F600 leaves 0xF600 here: the upper ten bits, 0x3D, give 0xD83D and the lower ten, 0x200,
    // give 0xDE00.
    c -= 0x10000;
    out->push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out->push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

void AppendXmlChar(std::u16string* out, char32_t c)
{
    if (IsXmlChar(c))
        AppendUtf16(out, c);
}

// Expects a code point that is no surrogate; XmlTextToUtf8 replaces those first. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string* out, char32_t c)
{
    if (c < 0x80) {
        out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (c >> 12)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (c >> 18)));
        out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

std::u16string Utf8ToXmlText(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input: no sequence gives more UTF-16 units than it has bytes, four bytes
    // giving two.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
        } else {
            // Reached by a continuation byte without a lead, by 0xC0 and 0xC1, which could only
            // start overlong forms, and by 0xF5 and above, which lie past U+10FFFF. One byte is
            // skipped.
            AppendUtf16(&out, kReplacement);
            ++i;
            continue;
        }
        // The continuation bytes; a sequence broken off is replaced as a
        // whole, and reading goes on at the byte that broke it.
        std::size_t taken = 1;
        while (taken < length && i + taken < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[i + taken]);
            if ((next & 0xC0) != 0x80)
                break;
            c = (c << 6) | (next & 0x3F);
            ++taken;
        }
        // E0 80 AF decodes to 0x2F, which fits one byte, so all three bytes become a single
        // U+FFFD. Two-byte forms need no test, since leads start at 0xC2.
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        if (taken < length || overlong || c > 0x10FFFF) {
            AppendUtf16(&out, kReplacement);
            i += taken;
            continue;
        }
        i += length;
        if (!IsSurrogate(c))
            AppendXmlChar(&out, c);
    }
    return out;
}

std::u16string CleanXmlText(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                // A pair is copied without asking IsXmlChar, because all of U+10000 to U+10FFFF is
                // allowed. A lone high half is skipped below, and a lone low half fails the
                // IsSurrogate test.
                out.push_back(text[i]);
                out.push_back(text[i + 1]);
                ++i;
            }
            continue;
        }
        if (!IsSurrogate(c))
            AppendXmlChar(&out, c);
    }
    return out;
}

std::string XmlTextToUtf8(std::u16string_view text)
{
    std::string out;
    // Only a starting size: a unit can need up to three bytes, and the string then grows.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsSurrogate(c)) {
            c = kReplacement;
        }
        AppendUtf8(&out, c);
    }
    return out;
}

std::string XmlTextToUtf8(const XMLCh* text)
{
    return text ? XmlTextToUtf8(std::u16string_view(text)) : std::string();
}
