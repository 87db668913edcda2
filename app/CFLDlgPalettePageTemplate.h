#pragma once

#include "app/FolderPaletteControls.h"
#include "app/TemplatePalettePage.h"

#include <QString>
#include <QStringList>

// The page-template tab: a desktop folder tree that hides template folders,
// its recent folders, and the page templates (the thumbnail inside each
// ".PTF" folder) and layout frames (".dnf" files) of the chosen folder.
class CFLDlgPalettePageTemplate final : public TemplatePalettePage {
    Q_OBJECT

public:
    explicit CFLDlgPalettePageTemplate(QWidget* parent = nullptr);
    ~CFLDlgPalettePageTemplate() override;

    // Appends the folder's page templates and layout frames; true when the
    // list holds any.
    static bool ScanFolder(const QString& folder, QStringList* files);
    // A ".PTF" folder (any case, one trailing '/' allowed) appends its
    // "pageThumbnail.jpg" when that exists; true when it did.
    static bool AddTemplateFolder(const QString& folder, QStringList* files);
    // The name ends in ".dnf", in any case.
    static bool IsFrameFile(const QString& path);

    std::string GetSelectedPath() const override;
    void EnableControls(bool enable) override;
    void UpdateSlider() override;
    void ClearList(bool all) override;
    void ClearTreeSelection() override;
    void AddCurrentFolderToRecent() override;
    // No template is marked as used.
    void RefreshUsedMarks() override {}
    // The page's layout sizes its controls with the tab.
    void ResizeControls(int, int) override {}
    void ResizeActiveList() override {}

    FolderPaletteControls& Controls() { return controls_; }

private:
    void OnRecentChosen(int index);

    FolderPaletteControls controls_;
};
