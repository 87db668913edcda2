#pragma once

#include "app/ClipartPalettePage.h"
#include "app/PhotoPalettePage.h"
#include "app/TemplatePalettePage.h"

// The tabs' stand-ins until the thumbnail lists come: nothing to show, so
// nothing is ever selected. Together here as they are one placeholder.

// The calls every page takes, answered by doing nothing.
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
};

class EmptyPhotoPage final : public EmptyPalettePage<PhotoPalettePage> {
public:
    using EmptyPalettePage::EmptyPalettePage;
    int GetViewType() const override { return kGroupView; }
    int GetSelectedImages(std::vector<std::string>*, std::vector<std::string>*, int) override { return 0; }
    int GetSelectedCount() const override { return 0; }
};
