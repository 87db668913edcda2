#pragma once

#include "output/ProfileFile.h"

#include <string>

struct MovieExchangePaths;

// What the user chose in the movie settings, as the exporter reads it.
struct MovieExportChoice {
    int transition = 0;       // 0 A, 1 B, other C
    int sort = 0;             // 0 by creation date, 1 by file name
    bool customMusic = false;
    int presetMusic = 0;      // 0 A, 1 B, other C
    std::string musicPath;    // the own music file
    std::string movieFile;    // with its extension
    int format = 0;
    int size = 0;
    int quality = -1;         // -1 when the format offers none
};

// "export.ini": the choice, the exchange folder and the exporter's temporary
// folder, in the order the exporter reads them.
ProfileFile MovieSettingsFile(const MovieExportChoice& choice, const MovieExchangePaths& paths);
