#pragma once

#include "app/palettes/ClipartPalettePage.h"
#include "app/palettes/FolderPalettePage.h"

#include <QString>
#include <QStringList>

// The clip-art tab: a tree rooted at the installed clip-art folder, its
// recent folders, and the clip-art files of the chosen folder (not of its
// sub-folders) as thumbnails. Nothing is shown when the installation has no
// clip-art folder.
class CFLDlgPaletteClipart final : public FolderPalettePage<ClipartPalettePage> {
public:
    explicit CFLDlgPaletteClipart(QWidget* parent = nullptr);
    ~CFLDlgPaletteClipart() override;

    // A picture the page can place as clip art, judged from its name and
    // its header (CFLDlgPaletteClipartFiles.cpp): a ".jpg", ".jpe", ".jpeg"
    // or ".png" (any case) whose pixels are 8-bit indexed or 8 bits per
    // channel colour, complete to its end marker.
    static bool IsClipartFile(const QString& path);
    // Appends the folder's clip-art files, sorted by name; true when
    // there were any.
    static bool ScanFolder(const QString& folder, QStringList* files);

    std::vector<std::string> GetSelectedFiles() const override;

private:
    void OnRecentChosen(int index);
};
