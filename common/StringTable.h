#pragma once

#include <QString>

// The program's texts by number, from the string table compiled into the
// program. An unknown number gives an empty text.
QString LoadString(unsigned id);
// The text, or the fallback (UTF-8) when the table has none.
QString LoadStringOr(unsigned id, const char* fallback);
