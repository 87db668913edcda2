#pragma once

#include "app/palettes/ClipartPalettePage.h"
#include "app/palettes/PhotoPalettePage.h"
#include "app/palettes/TemplatePalettePage.h"

// The calls every work-palette page takes, answered by doing nothing: the
// base of the test pages that stand in for the thumbnail lists.
template <typename Page>
class EmptyPalettePage : public Page {
public:
    using Page::Page;

    void EnableControls(bool enable) override { this->setEnabled(enable); }
    void UpdateSlider() override {}
    void ClearList(bool) override {}
    void ClearTreeSelection() override {}
    void AddCurrentFolderToRecent() override {}
    void RefreshUsedMarks() override {}
    void ResizeControls(int, int) override {}
    void ResizeActiveList() override {}
    void StoreSettings() override {}
};
