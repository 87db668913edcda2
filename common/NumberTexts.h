#pragma once

#include <QLocale>

#include <cstdint>
#include <string>

class QDateTime;

// Checks of numbers typed into edit boxes. The decimal separator is the
// system's unless one is given; only its first character is compared, and a
// doubled separator counts as one. Any number of separators passes (1.2.3).
// The first character of the system's decimal separator; '.' when it has
// none.
QChar SystemDecimalSeparator();
bool IsUnsignedNumberText(const std::string& text);
bool IsUnsignedNumberText(const std::string& text, char separator);
// Blanks are removed first; a minus sign is allowed in the first position.
bool IsSignedNumberText(const std::string& text);
bool IsSignedNumberText(const std::string& text, char separator);

// A number as the edit boxes show it: "%.*f" with `decimals` places and the
// system's decimal separator (or `separator`) in place of the point.
QString FormatDecimalText(double value, int decimals);
QString FormatDecimalText(double value, int decimals, QChar separator);
// The number at the start of a typed text, the system's decimal separator
// (or `separator`) taken as the point: "12,5x" is 12.5 with ','. 0 when the
// text does not start with a number.
double ReadDecimalText(const QString& text);
double ReadDecimalText(const QString& text, QChar separator);

// An Exif date "YYYY:MM:DD hh:mm:ss" in the locale's short date and its time
// with seconds; "Invalid DateTime" for any other length or an impossible date.
std::string FormatExifDateTime(const std::string& text);
std::string FormatExifDateTime(const std::string& text, const QLocale& locale);

// A file size as the photo lists show it: "%d B" below 1024, then "%.1f KB",
// "%.1f MB" and "%.1f GB" in steps of 1024, always with a point.
QString FormatFileSize(std::uint64_t size);
// A date and time in the locale's short formats; "-" for an invalid time.
QString FormatDateTime(const QDateTime& time);
QString FormatDateTime(const QDateTime& time, const QLocale& locale);
