#pragma once

#include <QLocale>

#include <string>

// Checks of numbers typed into edit boxes. The decimal separator is the
// system's unless one is given; only its first character is compared, and a
// doubled separator counts as one. Any number of separators passes (1.2.3).
// The first character of the system's decimal separator; '.' when it has
// none.
char SystemDecimalSeparator();
bool IsUnsignedNumberText(const std::string& text);
bool IsUnsignedNumberText(const std::string& text, char separator);
// Blanks are removed first; a minus sign is allowed in the first position.
bool IsSignedNumberText(const std::string& text);
bool IsSignedNumberText(const std::string& text, char separator);

// An Exif date "YYYY:MM:DD hh:mm:ss" in the locale's short date and its time
// with seconds; "Invalid DateTime" for any other length or an impossible date.
std::string FormatExifDateTime(const std::string& text);
std::string FormatExifDateTime(const std::string& text, const QLocale& locale);
