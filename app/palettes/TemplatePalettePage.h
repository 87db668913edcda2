#pragma once

#include "app/palettes/PalettePage.h"

#include <string>

// The page-template tab: page templates (the thumbnail file inside their
// ".PTF" folder) and layout frames (their ".dnf" file).
class TemplatePalettePage : public PalettePage {
public:
    using PalettePage::PalettePage;

    // The path of the first selected thumbnail; empty without selection.
    virtual std::string GetSelectedPath() const = 0;
};
