#pragma once

#include <QString>

// The installation may offer only the maker's printers: the machine setting
// PRINTER_MATCH names a text their make and model carries.

// The machine setting; empty when missing.
QString ReadPrinterMatch();
// Every printer passes an empty match; otherwise the make and model must
// contain it, in any letter case.
bool IsMakerPrinter(const QString& makeAndModel, const QString& match);
