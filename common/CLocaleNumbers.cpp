#include "common/CLocaleNumbers.h"

#include <charconv>
#include <cmath>

std::string FormatFixedNumber(double value, int decimals)
{
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}

bool ParseDecimalNumber(const std::string& text, double* out)
{
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || !out)
        return false;
    std::string number = text.substr(start);
    if (!number.empty() && number[0] == '+')
        number.erase(0, 1);
    if (number.find('.') == std::string::npos) {
        const std::size_t comma = number.find(',');
        if (comma != std::string::npos)
            number[comma] = '.';
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}
