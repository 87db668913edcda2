/*
 * Drives one folder tab: the folder chosen in the tree goes through the page's scan into the list
 * control's own file-name array, and the list then shows thumbnails for those names. Slider moves
 * change the size index at once, but a single-shot timer gathers them into one reload. Selected
 * rows are turned back into file names through the same array, so list rows and array entries must
 * keep the same order. Recent folders and thumbnail size are stored under one kind, which ties the
 * order of saving them.
 */
#include "app/palettes/FolderPaletteControls.h"

#include "app/palettes/CFLDlgWorkPalette.h"
#include "common/Preferences.h"
#include "library/browsers/CFLCmbRecent.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/CFLThumbsListCtrl.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSliderWidth = 80;
constexpr int kTreeHeight = 120;

}  // namespace

FolderPaletteControls::FolderPaletteControls(QWidget* page, const Kind& kind, Scan scan)
    : kind_(kind)
    , scan_(std::move(scan))
    , slider_(new QSlider(Qt::Horizontal, page))
    , combo_(new CFLCmbRecent(page))
    , tree_(new CFLFolderTreeCtrl(page))
    , list_(new CFLThumbsListCtrl(page))
{
    slider_->setFixedWidth(kSliderWidth);
    tree_->setFixedHeight(kTreeHeight);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addStretch();
    sliderRow->addWidget(slider_);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(sliderRow);
    layout->addWidget(combo_);
    layout->addWidget(tree_);
    layout->addWidget(list_, 1);

    // The stored index is clamped before use, and the slider receives it before valueChanged is
    // connected below, so building the controls starts no reload.
    sizeIndex_ = std::clamp(GetThumbSize(kind_.recentKind), 0, CFLDlgWorkPalette::kLargestThumbnailSize);
    slider_->setRange(0, CFLDlgWorkPalette::kLargestThumbnailSize);
    slider_->setValue(sizeIndex_);
    slider_->setEnabled(false);

    reloadTimer_.setSingleShot(true);
    reloadTimer_.setInterval(kReloadDelayMs);
    connect(&reloadTimer_, &QTimer::timeout, this, &FolderPaletteControls::OnReloadTimer);
    connect(slider_, &QSlider::valueChanged, this, &FolderPaletteControls::OnSliderMoved);
    connect(tree_, &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg, this, &FolderPaletteControls::ShowSelectedFolder);
    connect(list_, &QAbstractItemView::doubleClicked, this, &FolderPaletteControls::doubleClicked);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FolderPaletteControls::ReportSelection);
}

FolderPaletteControls::~FolderPaletteControls()
{
    // The entries have to be stored while the combo still holds them.
    StoreSettings();
    combo_->DeleteAllEntries();
}

void FolderPaletteControls::StoreSettings()
{
    combo_->SaveRecentList(kind_.recentKind);
    // A list saved anew empties its key, the size with it.
    SetThumbSize(kind_.recentKind, sizeIndex_);
}

void FolderPaletteControls::InitListAndCombo()
{
    combo_->InitList(kind_.recentKind);
    list_->SetDarkColors();
    list_->SetListType(kind_.listType);
    // Qt makes the first item added to an empty combo current, so the choice is taken back after
    // filling.
    combo_->setCurrentIndex(-1);
}

void FolderPaletteControls::ShowSelectedFolder()
{
    QString folder;
    // A result of 0 or less counts as no selection; whatever the call left in the string is
    // dropped.
    if (tree_->GetSelectedPath(&folder) <= 0)
        folder.clear();
    ShowFolder(folder);
}

void FolderPaletteControls::ShowFolder(const QString& folder)
{
    currentFolder_ = folder;
    // The loader must not read the file names while they change.
    list_->PauseLoader();
    QStringList& files = list_->FileNames(kind_.fileArray);
    // The scan appends, so names of the previous folder would otherwise stay in front of the new
    // ones.
    files.clear();
    if (!folder.isEmpty() && scan_(folder, &files)) {
        list_->SetListType(kind_.listType);
        list_->ShowFileList(kind_.listType, CFLDlgWorkPalette::GetThumbnailPixels(sizeIndex_), true);
    } else {
        list_->DeleteAllThumbnails();
    }
    UpdateSlider();
    // A refill drops the selection without the model saying so.
    ReportSelection();
}

std::vector<QString> FolderPaletteControls::SelectedFiles() const
{
    QModelIndexList rows = list_->selectionModel()->selectedIndexes();
    // Qt gives selected indexes in no promised order; sorting by row yields list order.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const QStringList& files = list_->FileNames(kind_.fileArray);
    std::vector<QString> selected;
    for (const QModelIndex& row : rows) {
        // A row without an entry in the name array is skipped.
        if (row.row() < files.size())
            selected.push_back(files[row.row()]);
    }
    return selected;
}

void FolderPaletteControls::EnableControls(bool enable, bool comboNeedsEntries)
{
    slider_->setEnabled(enable);
    tree_->setEnabled(enable);
    combo_->setEnabled(enable && (!comboNeedsEntries || combo_->count() > 0));
    slider_->parentWidget()->update();
}

// EnableControls sets the slider without looking at the list, so whichever of the two ran last
// decides its state.
void FolderPaletteControls::UpdateSlider() { slider_->setEnabled(list_->model()->rowCount() > 0); }

void FolderPaletteControls::AddCurrentFolderToRecent()
{
    if (!currentFolder_.isEmpty())
        combo_->AddRecentFolder(kind_.recentKind, currentFolder_);
}

void FolderPaletteControls::OnSliderMoved(int position)
{
    // Starting a running timer restarts it: moves at 0, 100 and 200 ms give one reload at about
    // 500 ms.
    sizeIndex_ = position;
    reloadTimer_.start();
}

void FolderPaletteControls::OnReloadTimer()
{
    reloadTimer_.stop();
    // Leaving here loses no move, because the size index is read only when the reload really runs.
    if (reloadRetry_.PutOffWhileBusy())
        return;
    list_->Reload(CFLDlgWorkPalette::GetThumbnailPixels(sizeIndex_), true, QString());
}

void FolderPaletteControls::ReportSelection()
{
    emit selectionChanged(int(list_->selectionModel()->selectedIndexes().size()));
}
