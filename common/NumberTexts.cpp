#include "common/NumberTexts.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdlib>

namespace {

void CollapseRepeats(std::string& text, const std::string& doubled)
{
    for (std::size_t at = text.find(doubled); at != std::string::npos; at = text.find(doubled))
        text.erase(at, 1);
}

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

int FieldAt(const std::string& text, std::size_t at, std::size_t length)
{
    return std::atoi(text.substr(at, length).c_str());
}

}  // namespace

char SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? '.' : point.at(0).toLatin1();
}

bool IsUnsignedNumberText(const std::string& text)
{
    return IsNumberText(text, SystemDecimalSeparator(), false);
}

bool IsUnsignedNumberText(const std::string& text, char separator)
{
    return IsNumberText(text, separator, false);
}

bool IsSignedNumberText(const std::string& text)
{
    return IsNumberText(text, SystemDecimalSeparator(), true);
}

bool IsSignedNumberText(const std::string& text, char separator)
{
    return IsNumberText(text, separator, true);
}

std::string FormatExifDateTime(const std::string& text)
{
    return FormatExifDateTime(text, QLocale::system());
}

std::string FormatExifDateTime(const std::string& text, const QLocale& locale)
{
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
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t'));
    const QString shown =
        locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') + locale.toString(time, timeFormat.trimmed());
    return shown.toStdString();
}
