#pragma once

#include <cstdint>

// Index of the first occurrence of the character; -1 when absent or no text.
int FindCharIndex(const char* text, char c);

// The character at the index, sign-extended from 8 bits; -1 when the text is
// shorter or the index negative.
std::int16_t GetCharAtIndex(const char* text, int index);
