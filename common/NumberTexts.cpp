/*
 * Checks, reads and writes numbers, dates and file sizes as text. The overloads without a
 * separator or locale fetch the system's and pass it on, so the other forms hold the rules and
 * give the same result on every machine for the same arguments, apart from the locale data.
 * Numbers are converted with '.' in the C locale, and the separator is exchanged on the way in or
 * out.
 */
#include "common/NumberTexts.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdlib>

namespace {

// Erases one character of a pair until no pair is left: "1---2" becomes "1--2", then "1-2". The
// second argument must be the same character twice.
void CollapseRepeats(std::string& text, const std::string& doubled)
{
    for (std::size_t at = text.find(doubled); at != std::string::npos; at = text.find(doubled))
        text.erase(at, 1);
}

// Takes a copy because it edits the text: "1,,5" is judged as "1,5". Spaces go after the
// collapsing, so "- -5" turns into "--5" and is refused. A separator or minus alone is no number.
bool IsNumberText(std::string text, char separator, bool signedForm)
{
    CollapseRepeats(text, "--");
    CollapseRepeats(text, std::string(2, separator));
    if (signedForm)
        std::erase(text, ' ');
    if (text.empty())
        return false;
    if (text == std::string(1, separator) || (signedForm && text == "-"))
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == separator || (c >= '0' && c <= '9'))
            continue;
        if (signedForm && c == '-' && i == 0)
            continue;
        return false;
    }
    return true;
}

// Gives 0 when the field does not start with a number. The start must lie within the text, which
// the caller's length test ensures.
int FieldAt(const std::string& text, std::size_t at, std::size_t length)
{
    return std::atoi(text.substr(at, length).c_str());
}

}  // namespace

QChar SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar('.') : point.at(0);
}

bool IsUnsignedNumberText(const std::string& text)
{
    return IsNumberText(text, SystemDecimalSeparator().toLatin1(), false);
}

bool IsUnsignedNumberText(const std::string& text, char separator)
{
    return IsNumberText(text, separator, false);
}

bool IsSignedNumberText(const std::string& text)
{
    return IsNumberText(text, SystemDecimalSeparator().toLatin1(), true);
}

bool IsSignedNumberText(const std::string& text, char separator)
{
    return IsNumberText(text, separator, true);
}

QString FormatDecimalText(double value, int decimals)
{
    return FormatDecimalText(value, decimals, SystemDecimalSeparator());
}

QString FormatDecimalText(double value, int decimals, QChar separator)
{
    // Formatted in C, whatever locale the process runs in: the point is then
    // known to be '.'.
    return QString::asprintf("%.*f", decimals, value).replace(QLatin1Char('.'), separator);
}

double ReadDecimalText(const QString& text)
{
    return ReadDecimalText(text, SystemDecimalSeparator());
}

double ReadDecimalText(const QString& text, QChar separator)
{
    // The leading number: an optional minus, digits, one separator, digits.
    QString number;
    // With ',' as separator "-1,5 cm" is collected as "-1.5" and stops at the space; a second
    // separator stops it too.
    qsizetype at = 0;
    if (at < text.size() && text.at(at) == QLatin1Char('-'))
        number += text.at(at++);
    bool point = false;
    for (; at < text.size(); ++at) {
        const QChar c = text.at(at);
        // QChar counts digits of other scripts as digits as well; the limit keeps to 0 to 9, which
        // the C locale can convert.
        if (c.isDigit() && c.unicode() < 0x80)
            number += c;
        else if (c == separator && !point) {
            number += QLatin1Char('.');
            point = true;
        } else {
            break;
        }
    }
    // An empty text or a lone minus does not convert and gives 0.
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    return ok ? value : 0.0;
}

std::string FormatExifDateTime(const std::string& text)
{
    return FormatExifDateTime(text, QLocale::system());
}

std::string FormatExifDateTime(const std::string& text, const QLocale& locale)
{
    // A text that is not 19 characters long leaves the zeros, and since QDate has no year 0 it
    // ends as "Invalid DateTime". The characters between the fields are not checked.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() == 19) {
        year = FieldAt(text, 0, 4);
        month = FieldAt(text, 5, 2);
        day = FieldAt(text, 8, 2);
        hour = FieldAt(text, 11, 2);
        minute = FieldAt(text, 14, 2);
        second = FieldAt(text, 17, 2);
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return "Invalid DateTime";
    // The long format may hold a time zone, which a QTime does not have. Its 't' is removed and
    // the space left over is trimmed: "HH:mm:ss t" becomes "HH:mm:ss".
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t'));
    const QString shown =
        locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') + locale.toString(time, timeFormat.trimmed());
    return shown.toStdString();
}

QString FormatFileSize(std::uint64_t size)
{
    constexpr std::uint64_t kKilo = 1024;
    constexpr std::uint64_t kMega = kKilo * 1024;
    constexpr std::uint64_t kGiga = kMega * 1024;
    // Formatted in C, like FormatDecimalText, so the point is always '.'.
    if (size < kKilo)
        return QString::asprintf("%d B", static_cast<int>(size));
    // The unit is chosen before rounding: 1536 gives "1.5 KB", while 1048575, one byte short of a
    // megabyte, gives "1024.0 KB".
    const double value = static_cast<double>(size);
    if (size < kMega)
        return QString::asprintf("%.1f KB", value / static_cast<double>(kKilo));
    if (size < kGiga)
        return QString::asprintf("%.1f MB", value / static_cast<double>(kMega));
    return QString::asprintf("%.1f GB", value / static_cast<double>(kGiga));
}

QString FormatDateTime(const QDateTime& time)
{
    return FormatDateTime(time, QLocale::system());
}

QString FormatDateTime(const QDateTime& time, const QLocale& locale)
{
    if (!time.isValid())
        return QStringLiteral("-");
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + locale.toString(time.time(), QLocale::ShortFormat);
}
