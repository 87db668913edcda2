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

class EmptyClipartPage final : public EmptyPalettePage<ClipartPalettePage> {
public:
    using EmptyPalettePage::EmptyPalettePage;
    std::vector<std::string> GetSelectedFiles() const override { return {}; }
};

class EmptyTemplatePage final : public EmptyPalettePage<TemplatePalettePage> {
public:
    using EmptyPalettePage::EmptyPalettePage;
    std::string GetSelectedPath() const override { return {}; }
};
