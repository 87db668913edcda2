#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <string>
#include <string_view>
#include <type_traits>

// Our own conversions between the program's texts (UTF-8, DESIGN section 6)
// and the UTF-16 of the DOM. They never touch the process locale and never
// go through the XML library's local code page.
static_assert(std::is_same_v<XMLCh, char16_t>, "XMLCh must be UTF-16 (char16_t)");

// Whether XML 1.0 can hold the character: tab, line feed, carriage return,
// U+0020..U+D7FF, U+E000..U+FFFD and U+10000..U+10FFFF.
bool IsXmlChar(char32_t c);

// UTF-8 to UTF-16 for the DOM. What XML 1.0 cannot hold is left out (C0
// controls other than tab, LF and CR, U+FFFE and U+FFFF, encoded
// surrogates), so pasted text never makes a file unreadable; a malformed
// UTF-8 sequence becomes U+FFFD.
std::u16string Utf8ToXmlText(std::string_view utf8);

// The same filter on a UTF-16 text: lone surrogates and the characters above
// are left out, pairs are kept.
std::u16string CleanXmlText(std::u16string_view text);

// UTF-16 from the DOM to UTF-8; a lone surrogate becomes U+FFFD. A null text
// gives an empty one.
std::string XmlTextToUtf8(std::u16string_view text);
std::string XmlTextToUtf8(const XMLCh* text);
