/*
 * Lets the user walk a tree of disk folders, lists the chosen folder's photos and, when some are
 * taken, imports them into the job's image database. Both routes to a folder, the tree and the
 * recent combo, lead to the tree's selection message, which runs OnFolderSelected; that has the
 * list show the folder by way of folderDB_ and records currentFolder_. ReloadList and
 * AddCurrentFolderToRecent work from that stored path. folderDB_ describes the listed files on
 * disk, while imageDB_ is the job's and receives photos when GetSelectedImages imports them.
 */
#include "app/palettes/CFLDlgPaletteImagesTypeTree.h"

#include "app/AppStringIds.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "app/palettes/ExplorerPhotoImport.h"
#include "app/session/JobSession.h"
#include "common/FileFolderHelpers.h"
#include "common/Preferences.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/CFLCmbRecent.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLFolderTreeDBController.h"
#include "library/database/CFLFolderTreeDBManagerForWin.h"
#include "model/CFLJobController.h"

#include <QFileInfo>
#include <QVBoxLayout>

#include <algorithm>

CFLDlgPaletteImagesTypeTree::CFLDlgPaletteImagesTypeTree(CFLFolderTreeDB* imageDB, JobSession* session,
                                                         int sizeIndex, QWidget* parent)
    : QWidget(parent)
    , imageDB_(imageDB)
    , session_(session)
    , sizeIndex_(sizeIndex)
    , recent_(new CFLCmbRecent(this))
    , tree_(new CFLFolderTreeCtrl(this))
    , list_(new CFLThumbsListCtrl(this))
    , folderDB_(std::make_unique<CFLFolderTreeDBController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(recent_);
    layout->addWidget(tree_, 1);
    layout->addWidget(list_, 2);
    connect(list_, &QAbstractItemView::doubleClicked, this, &CFLDlgPaletteImagesTypeTree::doubleClicked);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit selectionChanged(GetSelectedCount()); });
    // Returning here leaves the tree and the combo unconnected, so no folder gets chosen and
    // currentFolder_ stays empty.
    if (!imageDB_ || !tree_->SetDesktopRoot())
        return;
    // Done before the tree's message is connected below, so clearing does not count as choosing a
    // folder.
    ClearTreeSelection();
    recent_->InitList(kPaletteKindImages);
    recent_->setCurrentIndex(-1);
    list_->SetDarkColors();
    list_->SetListType(kFolderList);
    if (session_)
        list_->SetFolderTreeDBManager(&session_->FolderTreeDBManager());
    connect(tree_, &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg, this, [this](int code) {
        if (code == CFLFolderTreeCtrl::kSelectionChanged)
            OnFolderSelected();
    });
    connect(recent_, &QComboBox::activated, this, &CFLDlgPaletteImagesTypeTree::OnRecentChosen);
}

CFLDlgPaletteImagesTypeTree::~CFLDlgPaletteImagesTypeTree()
{
    // Stored while the combo still has its entries; the next line removes them.
    StoreSettings();
    recent_->DeleteAllEntries();
}

void CFLDlgPaletteImagesTypeTree::StoreSettings()
{
    // The list of a view that never loaded it writes nothing: the user's
    // folders stay.
    recent_->SaveRecentList(kPaletteKindImages);
    // A list saved anew empties its key, the size with it.
    SetThumbSize(kPaletteKindImages, sizeIndex_);
}

int CFLDlgPaletteImagesTypeTree::Pixels() const { return CFLDlgWorkPalette::GetThumbnailPixels(sizeIndex_); }

// An item without a path empties the list, and a path loads its folder if a job is open. The path
// is remembered in either case, empty or not.
void CFLDlgPaletteImagesTypeTree::OnFolderSelected()
{
    // The list is handed a raw pointer to folderDB_ when it shows a folder, so loading stops
    // before the records there are cleared.
    list_->StopLoading();
    QString folder;
    const std::string path = tree_->GetSelectedPath(&folder) > 0 ? folder.toStdString() : std::string();
    if (path.empty()) {
        // An item without a folder (the computer) shows nothing.
        folderDB_->ClearAll();
        list_->SetListType(kFolderList);
        list_->DeleteAllThumbnails();
    } else if (session_ && session_->Controller().HasJob()) {
        folderDB_->ClearAll();
        list_->SetListType(kFolderList);
        // A folder the database refuses shows nothing rather than the last.
        list_->DeleteAllThumbnails();
        list_->ShowFolderImages(QString::fromStdString(path), Pixels(), folderDB_.get(), true);
    }
    currentFolder_ = path;
    ResizeList();
    // Sent after the list and currentFolder_ have been updated, so a listener that asks HasItems
    // or GetCurrentFolder gets the new state.
    emit listChanged();
    tree_->setFocus();
}

void CFLDlgPaletteImagesTypeTree::OnRecentChosen(int index)
{
    const QString folder = recent_->GetSelectedFolder();
    const QString text = recent_->itemText(index);
    // The computer stands for no folder; Linux offers no network entry.
    if (folder.isEmpty()) {
        QTreeWidgetItem* computer = text == LoadString(kStringComputer) ? tree_->FindMyComputerItem(true) : nullptr;
        if (computer) {
            tree_->scrollToItem(computer, QAbstractItemView::PositionAtTop);
            tree_->SelectFolderItem(computer);
        }
        return;
    }
    // Drives and server roots skip the existence check, so their entries are kept even when they
    // cannot be reached just now. Any other folder that is gone is dropped from the combo, and the
    // tree stays where it was.
    if (!IsDriveOrServerRoot(folder.toStdString().c_str()) && !QFileInfo(folder).isDir()) {
        recent_->DeleteEntry(index);
        return;
    }
    // The list is not filled here: selecting the item makes the tree report the change, and
    // OnFolderSelected does the rest.
    tree_->SelectFolderItem(tree_->SelectPath(folder));
}

// The record stays folderDB_'s: callers must not delete it, nor keep it past the next choice of
// folder, which clears that database.
const ImageInfoRecord* CFLDlgPaletteImagesTypeTree::RecordOfItem(int row) const
{
    // An item is known by its thumbnail: the record of a file that could
    // not be read has left the folder database, the item has not.
    const std::vector<std::string>& thumbnails = list_->GetRecordThumbnails();
    if (row < 0 || static_cast<std::size_t>(row) >= thumbnails.size())
        return nullptr;
    std::vector<ImageInfoRecord*> records;
    folderDB_->GetImageList(&records, 0);
    // Matched by path, not position: with thumbnails a, b and c and b's record gone, the database
    // holds a and c. Row 2 still finds c, where position 2 would find nothing.
    const auto found = std::find_if(records.begin(), records.end(), [&](const ImageInfoRecord* record) {
        return record && record->thumbnailPath == thumbnails[static_cast<std::size_t>(row)];
    });
    return found == records.end() ? nullptr : *found;
}

// Works in two stages: the selected rows become source paths, then all sources are imported in one
// run. Both vectors are emptied first, so a return of 0 leaves no earlier result in them.
int CFLDlgPaletteImagesTypeTree::GetSelectedImages(std::vector<std::string>* paths, std::vector<std::string>* ids,
                                                   int limit)
{
    paths->clear();
    ids->clear();
    if (!imageDB_)
        return 0;
    QModelIndexList selected = list_->selectionModel()->selectedIndexes();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    // The files are read off the list here; the imports go on a worker.
    std::vector<std::string> sources;
    ImportRefusals unusable;
    for (const QModelIndex& item : selected) {
        // Only files with a record count toward the limit. With a limit of 2 and rows 1, 3, 4 and
        // 6 selected, row 1 having no record, rows 3 and 4 go to the import, row 1 is reported and
        // row 6 is not reached.
        if (limit != -1 && static_cast<int>(sources.size()) >= limit)
            break;
        // The path is copied into `sources`, so the import does not depend on the record staying
        // alive.
        if (const ImageInfoRecord* record = RecordOfItem(item.row()))
            sources.push_back(record->originalPath);
        else
            unusable.Add(item.data(Qt::DisplayRole).toString().toStdString(), ImportRefusals::Reason::Unknown);
    }
    ExplorerPhotoImport::Outcome imported = ExplorerPhotoImport::Run(*imageDB_, sources, window());
    // A failed store does not end the method; whatever the outcome holds is still reported and
    // returned.
    if (imported.storeFailed)
        UserMessages::ShowPlain(kStringLowMemory);
    unusable.Append(imported.refused);
    // One message for the whole drag, however many of its files fail.
    if (!unusable.IsEmpty())
        UserMessages::ShowWarningText(unusable.Message(kStringFilesCannotBeUsed));
    *paths = std::move(imported.paths);
    *ids = std::move(imported.ids);
    // Can be less than the number selected, as refused files are left out.
    return static_cast<int>(ids->size());
}

int CFLDlgPaletteImagesTypeTree::GetSelectedCount() const
{
    return static_cast<int>(list_->selectionModel()->selectedIndexes().size());
}

void CFLDlgPaletteImagesTypeTree::ClearList()
{
    list_->DeleteAllThumbnails();
    ClearTreeSelection();
    ResizeList();
}

void CFLDlgPaletteImagesTypeTree::ClearTreeSelection()
{
    // Qt keeps the selected and the current item apart; clearing the selection alone would leave
    // the old folder current for the keyboard.
    tree_->clearSelection();
    tree_->setCurrentItem(nullptr);
}

void CFLDlgPaletteImagesTypeTree::AddCurrentFolderToRecent()
{
    if (!currentFolder_.empty())
        recent_->AddRecentFolder(kPaletteKindImages, QString::fromStdString(currentFolder_));
}

void CFLDlgPaletteImagesTypeTree::ReloadList()
{
    // No folder is stored until the first choice in the tree, nor after choosing an item without a
    // path.
    if (!imageDB_ || currentFolder_.empty())
        return;
    list_->StopLoading();
    list_->Reload(Pixels(), true, QString::fromStdString(currentFolder_));
    ResizeList();
}

void CFLDlgPaletteImagesTypeTree::ResizeList() { list_->QueueVisibleItems(); }

bool CFLDlgPaletteImagesTypeTree::HasItems() const { return list_->model()->rowCount() > 0; }
