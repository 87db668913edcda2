/*
 * Joins a folder tree, a combo of recent folders and a thumbnail list into one palette tab. All
 * three belong to the controls_ member, which receives ScanFolder at construction and so lists
 * just the files this class accepts. Choosing a recent folder shows it through controls_, and the
 * page's overrides forward there too.
 */
#include "app/CFLDlgPaletteClipart.h"

#include "common/InstallFolders.h"
#include "library/browsers/CFLCmbRecent.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/CFLThumbsListCtrl.h"

#include <QFileInfo>

namespace {

constexpr FolderPaletteControls::Kind kClipartKind{1, 3, 0};

}  // namespace

CFLDlgPaletteClipart::CFLDlgPaletteClipart(QWidget* parent)
    : ClipartPalettePage(parent)
    , controls_(this, kClipartKind, &CFLDlgPaletteClipart::ScanFolder)
{
    connect(&controls_, &FolderPaletteControls::selectionChanged, this, &PalettePage::selectionChanged);
    connect(&controls_, &FolderPaletteControls::doubleClicked, this, &PalettePage::doubleClicked);
    connect(controls_.Combo(), &QComboBox::activated, this, &CFLDlgPaletteClipart::OnRecentChosen);
    controls_.List()->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // The signals are connected by now, but without a clip-art folder on disk the tree gets no
    // root and InitListAndCombo does not run.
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
    // An entry whose folder has gone, or whose path now names a file, is deleted from the combo
    // instead of being shown.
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

void CFLDlgPaletteClipart::EnableControls(bool enable) { controls_.EnableControls(enable, true); }

void CFLDlgPaletteClipart::UpdateSlider() { controls_.UpdateSlider(); }

// The argument makes no difference here: the list is cleared either way.
void CFLDlgPaletteClipart::ClearList(bool) { controls_.ClearList(); }

void CFLDlgPaletteClipart::ClearTreeSelection() { controls_.Tree()->clearSelection(); }

void CFLDlgPaletteClipart::AddCurrentFolderToRecent() { controls_.AddCurrentFolderToRecent(); }
