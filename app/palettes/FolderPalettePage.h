#pragma once

#include "app/palettes/FolderPaletteControls.h"
#include "app/palettes/PalettePage.h"
#include "library/browsers/CFLFolderTreeCtrl.h"

#include <utility>

// What the clip-art and page-template tabs answer alike, on their shared
// controls; the tab adds its scan, its recent-folder choice and its
// selection.
template <typename Interface>
class FolderPalettePage : public Interface {
public:
    // Without `comboNeedsEntries` the combo follows EnableControls even
    // while it is empty.
    FolderPalettePage(QWidget* parent, const FolderPaletteControls::Kind& kind, FolderPaletteControls::Scan scan,
                      bool comboNeedsEntries)
        : Interface(parent)
        , controls_(this, kind, std::move(scan))
        , comboNeedsEntries_(comboNeedsEntries)
    {
        QObject::connect(&controls_, &FolderPaletteControls::selectionChanged, this, &PalettePage::selectionChanged);
        QObject::connect(&controls_, &FolderPaletteControls::doubleClicked, this, &PalettePage::doubleClicked);
    }

    void EnableControls(bool enable) override { controls_.EnableControls(enable, comboNeedsEntries_); }
    void UpdateSlider() override { controls_.UpdateSlider(); }
    // A new or closed job refreshes the list from the folder the tree
    // shows: the selected thumbnails go, the folder's pictures stay.
    void ClearList(bool) override { controls_.ShowSelectedFolder(); }
    void ClearTreeSelection() override { controls_.Tree()->clearSelection(); }
    void AddCurrentFolderToRecent() override { controls_.AddCurrentFolderToRecent(); }
    void StoreSettings() override { controls_.StoreSettings(); }
    // Nothing of these lists is marked as used.
    void RefreshUsedMarks() override {}
    // The page's layout sizes its controls with the tab.
    void ResizeControls(int, int) override {}
    void ResizeActiveList() override {}

    FolderPaletteControls& Controls() { return controls_; }

protected:
    FolderPaletteControls controls_;

private:
    bool comboNeedsEntries_;
};
