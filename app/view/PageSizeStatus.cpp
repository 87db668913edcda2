/*
 * Builds one status line from the zoom, a label from the string table and the page size converted
 * to the preferred unit.
 */
#include "app/view/PageSizeStatus.h"

#include "app/AppStringIds.h"
#include "common/Preferences.h"
#include "common/StringTable.h"
#include "platform/Units.h"

QString PageSizeStatus::Text(int zoomPercent, const FlSize& page)
{
    const QString zoom = QStringLiteral("%1%").arg(zoomPercent);
    const QString paper = LoadString(kStringPaperSize);
    // With millimetres chosen, a page of 21000 by 29700 reads "210.0 mm x 297.0 mm".
    const QString size = GetUnitType() == kUnitMm
                             ? QString::asprintf("%.1f mm x %.1f mm", page.cx * 0.01, page.cy * 0.01)
                             : QString::asprintf("%.2f in x %.2f in", page.cx * kInchesPerPageUnit,
                                                 page.cy * kInchesPerPageUnit);
    return QStringLiteral("%1   %2 : %3").arg(zoom, paper, size);
}
