#pragma once

#include <cstdint>

// value x numerator / denominator with the product held in 64 bits, rounded
// to the nearest integer and halves away from zero, as the page-unit to pixel
// conversions of the previous Windows version rounded. The denominator must
// be positive and the product must fit 64 bits (page units and pixels do).
constexpr std::int64_t MulDiv(std::int64_t value, std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t product = value * numerator;
    const std::int64_t half = denominator / 2;
    return (product < 0 ? product - half : product + half) / denominator;
}
