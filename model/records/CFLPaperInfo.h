#pragma once

#include <cstdint>
#include <string>

// One paper of the paper catalogue: a standard paper of "paperSets.xml" or a
// paper the user defined in the preferences. A plain record: the dialogs read
// the fields directly (the page set-up copies a record whole and overwrites
// sizeX and sizeY in its copy); the file reader and the preference loader set
// them one by one.
//
// Sizes are in paper units of 0.1 mm (a new job multiplies them by 10).
struct CFLPaperInfo {
    // For a user-defined paper its 1-based position in the preference list.
    std::int32_t paperId = 0;
    std::string paperName;  // shown in the dialogs (UTF-8)
    // The unit the paper is presented in: 1 millimetres, 0 inches (0 when
    // the file gives none; always 0 for user-defined papers).
    std::int32_t unitType = 0;
    std::int32_t sizeX = 0;           // width
    std::int32_t sizeY = 0;           // height
    std::int32_t windowsPaperId = 0;  // printer paper id; -1 for user papers
    std::int32_t obdiPaperId = 0;     // the maker's driver paper id; -1 for user papers
    std::int32_t printDpi = 0;        // print resolution, dots per inch

    std::int32_t GetPaperId() const { return paperId; }
    const std::string& GetPaperName() const { return paperName; }
    std::int32_t GetUnitType() const { return unitType; }
    std::int32_t GetSizeX() const { return sizeX; }
    std::int32_t GetSizeY() const { return sizeY; }
    std::int32_t GetWindowsPaperId() const { return windowsPaperId; }
    std::int32_t GetObdiPaperId() const { return obdiPaperId; }
    std::int32_t GetPrintDpi() const { return printDpi; }

    void SetPaperId(std::int32_t value) { paperId = value; }
    void SetPaperName(const std::string& value) { paperName = value; }
    void SetUnitType(std::int32_t value) { unitType = value; }
    void SetSizeX(std::int32_t value) { sizeX = value; }
    void SetSizeY(std::int32_t value) { sizeY = value; }
    void SetWindowsPaperId(std::int32_t value) { windowsPaperId = value; }
    void SetObdiPaperId(std::int32_t value) { obdiPaperId = value; }
    void SetPrintDpi(std::int32_t value) { printDpi = value; }

    friend bool operator==(const CFLPaperInfo&, const CFLPaperInfo&) = default;
};
