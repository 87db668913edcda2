/*
 * Writes and reads decimal numbers with std::to_chars and std::from_chars, which ignore the
 * locale.
 */
#include "common/CLocaleNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string FormatFixedNumber(double value, int decimals)
{
    // The largest double has 309 digits before the point.
    std::string buffer(static_cast<std::size_t>(320 + std::max(decimals, 0)), '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return "0";
    // to_chars writes no NUL; result.ptr marks the end of the digits.
    buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
    return buffer;
}

bool ParseDecimalNumber(const std::string& text, double* out)
{
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || !out)
        return false;
    std::string number = text.substr(start);
    // from_chars does not accept a leading plus sign.
    if (!number.empty() && number[0] == '+')
        number.erase(0, 1);
    // A comma counts only when there is no point: "12,5" reads as 12.5, but "1,234.5" stops at the
    // comma and gives 1.
    if (number.find('.') == std::string::npos) {
        const std::size_t comma = number.find(',');
        if (comma != std::string::npos)
            number[comma] = '.';
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    // from_chars also accepts "inf" and "nan", hence the second test.
    if (result.ec != std::errc() || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}
