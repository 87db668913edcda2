#include "app/palettes/CFLDlgPaletteClipart.h"

#include "common/InstallFolders.h"
#include "common/Preferences.h"
#include "library/browsers/CFLCmbRecent.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/CFLThumbsListCtrl.h"

#include <QFileInfo>

namespace {

constexpr FolderPaletteControls::Kind kClipartKind{kPaletteKindClipart, 3, 0};

}  // namespace

CFLDlgPaletteClipart::CFLDlgPaletteClipart(QWidget* parent)
    : FolderPalettePage(parent, kClipartKind, &CFLDlgPaletteClipart::ScanFolder, true)
{
    connect(controls_.Combo(), &QComboBox::activated, this, &CFLDlgPaletteClipart::OnRecentChosen);
    controls_.List()->setSelectionMode(QAbstractItemView::ExtendedSelection);

    std::string folder;
    if (!GetClipartFolder(&folder) || !QFileInfo(QString::fromStdString(folder)).isDir())
        return;
    // Selecting the root shows its clip art through the tree's signal.
    controls_.Tree()->SelectFolderItem(controls_.Tree()->SetRootFolder(QString::fromStdString(folder)));
    controls_.InitListAndCombo();
}

CFLDlgPaletteClipart::~CFLDlgPaletteClipart() = default;

void CFLDlgPaletteClipart::OnRecentChosen(int index)
{
    CFLCmbRecent* combo = controls_.Combo();
    if (combo->count() == 0)
        return;
    const QString folder = combo->GetSelectedFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        combo->DeleteEntry(index);
        return;
    }
    // The tree keeps its own selection.
    controls_.ShowFolder(folder);
}

std::vector<std::string> CFLDlgPaletteClipart::GetSelectedFiles() const
{
    std::vector<std::string> files;
    for (const QString& file : controls_.SelectedFiles())
        files.push_back(file.toStdString());
    return files;
}
