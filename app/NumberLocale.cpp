/*
 * LC_ALL overwrites every category, so LC_NUMERIC has to be set after it.
 */
#include "app/NumberLocale.h"

#include <clocale>

void SetLocaleFromSystem()
{
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
}
