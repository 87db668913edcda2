/*
 * Sets the numeric category alone, for the whole process and not per thread.
 */
#include "app/shell/NumberLocale.h"

#include <clocale>

void KeepNumbersInCLocale() { std::setlocale(LC_NUMERIC, "C"); }
