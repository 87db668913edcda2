/*
 * Reads the machine's filter text and tests a make and model for it as a substring, ignoring
 * letter case.
 */
#include "output/printing/MakerPrinters.h"

#include "common/RegistryAccess.h"

QString ReadPrinterMatch()
{
    std::string match;
    ReadRegString(platform::RegHive::Machine, kRegRootPath, "PRINTER_MATCH", &match);
    return QString::fromStdString(match);
}

bool IsMakerPrinter(const QString& makeAndModel, const QString& match)
{
    return match.isEmpty() || makeAndModel.contains(match, Qt::CaseInsensitive);
}
