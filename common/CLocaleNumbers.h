#pragma once

#include <string>

// Numbers in settings and files are written in the C locale ("12.500000")
// and read accepting '.' or ',' as the decimal separator, so a value written
// on a Dutch system reads anywhere. Neither depends on the process locale.

// "%f" with the given number of decimals, always with a '.'.
std::string FormatFixedNumber(double value, int decimals = 6);

// Reads a leading number as atof does (leading blanks skipped, trailing text
// ignored), with '.' or ',' as the separator; false when the text does not
// begin with a finite number.
bool ParseDecimalNumber(const std::string& text, double* out);
