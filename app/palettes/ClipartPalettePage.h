#pragma once

#include "app/palettes/PalettePage.h"

#include <string>
#include <vector>

// The clip-art tab.
class ClipartPalettePage : public PalettePage {
public:
    using PalettePage::PalettePage;

    // The full paths of the selected clip-art files, in list order.
    virtual std::vector<std::string> GetSelectedFiles() const = 0;
};
