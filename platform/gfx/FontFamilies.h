#pragma once

#include <QString>

#include <vector>

namespace gfx {

// One font family as the system lists it.
struct FontFamily {
    QString name;
    bool scalable = false;     // drawn from outlines at any size
    bool fixedPitch = false;
    bool writesJapanese = false;
};

// The installed families, in the order the font database gives them.
std::vector<FontFamily> InstalledFontFamilies();

}  // namespace gfx
