#pragma once

#include <string>

// Conversions between standard narrow strings in the system code page and
// wide (UTF-16) strings. They never fail loudly: what cannot be converted
// gives an empty result.
void ToWideString(std::u16string* out, const std::string& text);
void ToNarrowString(std::string* out, const std::u16string& text);
