/*
 * Copies what Qt's font database knows of each family into plain records; as the database belongs
 * to the GUI application, a QGuiApplication must exist before the call.
 */
#include "platform/gfx/FontFamilies.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>

namespace gfx {

std::vector<FontFamily> InstalledFontFamilies()
{
    std::vector<FontFamily> families;
    for (const QString& name : QFontDatabase::families()) {
        FontFamily family;
        family.name = name;
        family.scalable = QFontDatabase::isSmoothlyScalable(name);
        family.fixedPitch = QFontDatabase::isFixedPitch(name);
        family.writesJapanese = QFontDatabase::writingSystems(name).contains(QFontDatabase::Japanese);
        families.push_back(family);
    }
    return families;
}

}  // namespace gfx
