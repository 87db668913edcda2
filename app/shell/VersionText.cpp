/*
 * Formats by integer division and remainder: 1234 gives "12.34", and 1203 keeps its zero as
 * "12.03".
 */
#include "app/shell/VersionText.h"

#include "common/Preferences.h"

QString FormatVersion(std::uint32_t version)
{
    return QStringLiteral("%1.%2").arg(version / 100).arg(version % 100, 2, 10, QLatin1Char('0'));
}

QString InstalledVersionText()
{
    std::uint32_t version = 0;
    GetSystemVersion(&version);
    return FormatVersion(version);
}
