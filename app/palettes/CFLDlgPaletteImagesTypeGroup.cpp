/*
 * Shows the photos of one group of the image database and lets a combo choose which. Each combo
 * entry carries its group id as item data; choosing one makes the list load that group, and
 * GetSelectedImages later reads the id from the combo to turn selected rows into thumbnails and
 * image ids. List and combo must therefore name the same group whenever the selection is read.
 * Without a database, the methods that load or read photos return early.
 */
#include "app/palettes/CFLDlgPaletteImagesTypeGroup.h"

#include "app/palettes/CFLDlgWorkPalette.h"
#include "common/StringTable.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "widgets/WidgetStringIds.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

// The database's own groups, never the user's to choose.
constexpr const char* kBuiltInGroups[] = {"Tree", "Trash"};

// The comparison is exact, case included: "Trash" is built in, "trash" is not.
bool IsBuiltInGroup(const std::string& name)
{
    return std::any_of(std::begin(kBuiltInGroups), std::end(kBuiltInGroups),
                       [&](const char* builtIn) { return name == builtIn; });
}

}  // namespace

CFLDlgPaletteImagesTypeGroup::CFLDlgPaletteImagesTypeGroup(CFLFolderTreeDB* imageDB, int sizeIndex, QWidget* parent)
    : QWidget(parent)
    , imageDB_(imageDB)
    , sizeIndex_(sizeIndex)
    , groups_(new QComboBox(this))
    , list_(new CFLThumbsListCtrl(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(groups_);
    layout->addWidget(list_, 1);
    connect(list_, &QAbstractItemView::doubleClicked, this, &CFLDlgPaletteImagesTypeGroup::doubleClicked);
    // The signal tells what changed, not the total, so the whole selection is counted anew. It
    // comes from the list's present selection model; giving the list another model would cut this
    // link.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit selectionChanged(GetSelectedCount()); });
    connect(groups_, &QComboBox::activated, this, &CFLDlgPaletteImagesTypeGroup::OnGroupChosen);
    if (!imageDB_)
        return;
    list_->SetDarkColors();
    list_->SetImageDatabase(imageDB_);
    list_->SetListType(kGroupList);
    list_->StopLoading();
    list_->ShowImageGroup(0, Pixels(), true);
    FillGroupCombo(0);
}

CFLDlgPaletteImagesTypeGroup::~CFLDlgPaletteImagesTypeGroup() = default;

// Worked out at each use, so an index set by SetSizeIndex counts from the next load.
int CFLDlgPaletteImagesTypeGroup::Pixels() const { return CFLDlgWorkPalette::GetThumbnailPixels(sizeIndex_); }

void CFLDlgPaletteImagesTypeGroup::FillGroupCombo(int selection)
{
    // Clearing and filling move the current index, and listeners should not see those steps.
    const QSignalBlocker quiet(groups_);
    groups_->clear();
    groups_->addItem(LoadString(kStringAllPhotos), 0);
    groups_->setCurrentIndex(selection);
    if (!imageDB_)
        return;
    std::map<int, GroupRecord*> groups;
    imageDB_->GetGroups(&groups);
    // The map yields ascending ids. Index and id differ: if ids 1 and 2 were the built-in groups
    // and 5 a user's, entry 1 would carry id 5.
    for (const auto& [id, group] : groups) {
        if (group && !IsBuiltInGroup(group->name))
            groups_->addItem(QString::fromStdString(group->name), id);
    }
}

void CFLDlgPaletteImagesTypeGroup::OnGroupChosen(int index)
{
    if (!imageDB_ || index < 0)
        return;
    list_->StopLoading();
    list_->SetListType(kGroupList);
    list_->ShowImageGroup(groups_->itemData(index).toInt(), Pixels(), true);
}

// Leaves the combo as it is; the caller has to set it to the first entry too, as the page does
// with FillGroupCombo(0).
void CFLDlgPaletteImagesTypeGroup::ShowAllPhotos()
{
    if (!imageDB_)
        return;
    list_->SetListType(kGroupList);
    list_->ShowImageGroup(0, Pixels(), true);
}

int CFLDlgPaletteImagesTypeGroup::GetSelectedImages(std::vector<std::string>* paths, std::vector<std::string>* ids,
                                                    int limit)
{
    paths->clear();
    ids->clear();
    // The list shows the combo's group; with no group current there is
    // nothing to name the thumbnails by.
    if (!imageDB_ || groups_->currentIndex() < 0)
        return 0;
    const int group = groups_->currentData().toInt();
    QModelIndexList selected = list_->selectionModel()->selectedIndexes();
    // Qt returns selected indexes in no set order. With rows 7, 2 and 5 selected and a limit of 2,
    // rows 2 and 5 are taken.
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& item : selected) {
        if (limit != -1 && static_cast<int>(ids->size()) >= limit)
            break;
        ImageInfoRecord record;
        // The first row the database cannot supply ends the reading. What was gathered before it
        // is returned, and both vectors stay equal in length.
        if (!imageDB_->GetImageInfoCopy(&record, item.row(), group))
            break;
        paths->push_back(imageDB_->GetEditThumbnailPath(item.row(), group));
        ids->push_back(record.id);
    }
    return static_cast<int>(ids->size());
}

int CFLDlgPaletteImagesTypeGroup::GetSelectedCount() const
{
    return static_cast<int>(list_->selectionModel()->selectedIndexes().size());
}

void CFLDlgPaletteImagesTypeGroup::RefreshUsedMarks() { list_->RefreshItemStates(); }

void CFLDlgPaletteImagesTypeGroup::ClearList()
{
    list_->DeleteAllThumbnails();
    ResizeList();
}

void CFLDlgPaletteImagesTypeGroup::ReloadList()
{
    if (!imageDB_)
        return;
    list_->StopLoading();
    list_->Reload(Pixels(), true, QString());
    ResizeList();
}

void CFLDlgPaletteImagesTypeGroup::ResizeList() { list_->QueueVisibleItems(); }

void CFLDlgPaletteImagesTypeGroup::EnableCombo(bool enable) { groups_->setEnabled(enable); }

bool CFLDlgPaletteImagesTypeGroup::HasItems() const { return list_->model()->rowCount() > 0; }
