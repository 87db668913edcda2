#pragma once

#include "app/palettes/FolderPalettePage.h"
#include "app/palettes/TemplatePalettePage.h"

#include <QString>
#include <QStringList>

// The page-template tab: a desktop folder tree that hides template folders,
// its recent folders, and the page templates (the thumbnail inside each
// ".PTF" folder) and layout frames (".dnf" files) of the chosen folder.
class CFLDlgPalettePageTemplate final : public FolderPalettePage<TemplatePalettePage> {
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

private:
    void OnRecentChosen(int index);
};
