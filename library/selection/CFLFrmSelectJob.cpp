/*
 * Runs the modal window in which a stored job is picked, and carries out the menu commands and the
 * drag onto a folder for its list. The folder chosen in the tree fills the list; a selected row is
 * turned into its record, whose folder and file path then drive deletion, information, placing or
 * the answer to the caller. A Kind table supplies texts, command numbers and settings key, so the
 * template window shares this code and overrides a few virtual steps. CreateModalFrame has to
 * build the panes first, because the commands reach the list through them.
 */
#include "library/selection/CFLFrmSelectJob.h"

#include "common/FileFolderHelpers.h"
#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "common/WindowPlacement.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/browsers/CFLSplitterWnd.h"
#include "library/browsers/CFLVwSelectJobFolder.h"
#include "library/browsers/FolderDeletion.h"
#include "library/browsers/JobFolderScan.h"
#include "library/selection/CFLVwSelectJobList.h"
#include "library/selection/SelectionWindowPlacement.h"
#include "library/selection/StoredItemCopyProgress.h"
#include "library/selection/StoredItemDrag.h"
#include "library/selection/StoredJobFiles.h"
#include "library/selection/StoredJobInfo.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "platform/files/FileIdentity.h"
#include "platform/system/Screen.h"
#include "storage/JobFolderMends.h"
#include "storage/JobOpener.h"
#include "storage/KeptAlbumNames.h"
#include "widgets/CFLDlgChangeJobInfo.h"
#include "widgets/CFLDlgChangeTemplateInfo.h"
#include "widgets/CFLDlgProgressWithCancel.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Starting widths of the two panes: 250 and 550 together fill the 800 of kMinWidth.
constexpr int kJobFolderPaneWidth = 250;

// The folder of the job the controller has open; empty when none is.
QString OpenJobFolder(CFLJobController* controller)
{
    CFLAttrJob* job = controller && controller->HasJob() ? controller->GetAttrJob() : nullptr;
    const char* folder = job ? job->GetJobFolder() : nullptr;
    return folder ? QString::fromUtf8(folder) : QString();
}
constexpr int kJobListPaneWidth = 550;

// The command number travels in the action's data, where ShowContextMenu reads it back for
// RunCommand.
void AddCommand(QMenu& menu, const QString& text, int command, bool enabled)
{
    QAction* action = menu.addAction(text);
    action->setData(command);
    action->setEnabled(enabled);
}

// Windows hold this table by reference, so it has to outlive them. The values go by position: the
// three command numbers are what IsCommandEnabled and RunCommand compare with, and the closing
// false marks jobs rather than templates.
const CFLFrmSelectJob::Kind kJobWindow{kStringSelectJobCaption,
                                       "SelectJob",
                                       CFLFrmSelectJob::kCommandDelete,
                                       "&Taak verwijderen",
                                       "&Sorteren",
                                       CFLFrmSelectJob::kCommandViewer,
                                       "T&aken weergeven...",
                                       CFLFrmSelectJob::kCommandInformation,
                                       kStringDeleteJobQuestion,
                                       kStringChangeJobInfoCaption,
                                       false};

}  // namespace

// Both pointers are kept, not copied from, so they must stay valid while the window runs. A null
// result is allowed: the choice is then told by the modal result alone.
CFLFrmSelectJob::CFLFrmSelectJob(QWidget* owner, std::string* result, CFLJobController* openJob)
    : CFLFrmModalWnd(owner), kind_(kJobWindow), result_(result), openJob_(openJob)
{
}

// Leaves result_ null, so a derived window hands over its choice in its own way. The kind is kept
// by reference and must outlive the window.
CFLFrmSelectJob::CFLFrmSelectJob(QWidget* owner, const Kind& kind, CFLJobController* openJob)
    : CFLFrmModalWnd(owner), kind_(kind), openJob_(openJob)
{
}

std::string CFLFrmSelectJob::SettingsKey() const { return RegKeyPath(kind_.settingsKey); }

void CFLFrmSelectJob::EndWithChoice()
{
    // Set before close(), because closeEvent passes the modal result on to RememberFolder.
    SetModalResult(1);
    close();
}

void CFLFrmSelectJob::CreatePanes(QWidget* parent)
{
    folderView_ = new CFLVwSelectJobFolder(parent);
    listView_ = new CFLVwSelectJobList(parent);
    connect(listView_, &CFLVwSelectJobList::jobChosen, this, [this](const QString& jobFile) {
        // A job listed from where it was left aside is opened where the
        // recovery puts it, back in place or kept beside the job.
        const std::vector<int> selected = listView_->SelectedRows();
        // When the job stays aside, the window remains open and the caller's string is untouched,
        // so the user can choose another.
        if (selected.size() == 1 && !PutBackMovedAside(selected.front()))
            return;
        // Looked up only after the put-back, which may have pointed the record at another path.
        // The path that came with the signal can be outdated by then and serves only when there is
        // no single record.
        CFLAttrJob* record = selected.size() == 1 ? List()->GetRecord(selected.front()) : nullptr;
        if (result_)
            *result_ = record ? List()->GetRecordTitle(record).toStdString() : jobFile.toStdString();
        EndWithChoice();
    });
}

CFLFrmSelectJob::~CFLFrmSelectJob() = default;

// Fails without an owner, before any pane exists; closeEvent therefore tests listView_ for null.
bool CFLFrmSelectJob::CreateModalFrame()
{
    if (!Owner())
        return false;
    platform::WaitCursor wait;
    setWindowTitle(LoadString(static_cast<unsigned>(kind_.captionId)));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth, kMinHeight);

    splitter_ = new CFLSplitterWnd(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    // Called here and not from the constructor, where the virtual call would not reach the
    // template window's override.
    CreatePanes(splitter_);
    splitter_->addWidget(folderView_);
    splitter_->addWidget(listView_);
    splitter_->setSizes({kJobFolderPaneWidth, kJobListPaneWidth});
    RestorePlacement();

    List()->SetOpenJobController(openJob_);
    // The tree refuses to rename, delete or move the folders the open job
    // lies in; the job stays open while this window runs.
    folderView_->GetTree()->SetOpenJobFolder(OpenJobFolder(openJob_));
    folderView_->OnInitialUpdate();
    listView_->OnInitialUpdate();
    // Connected before SelectLastFolder below, so that a folderChanged sent by that first
    // selection already reaches the list.
    connect(folderView_, &CFLVwSelectJobFolder::folderChanged, this,
            [this](const OldTemplateNode* node) { OnFolderTreeMsg(node); });
    // Cancelling leaves result_ unwritten. The 2 also reaches RememberFolder, which can thereby
    // tell it from a choice.
    connect(listView_, &CFLVwSelectJobList::cancelled, this, [this] {
        SetModalResult(2);
        close();
    });
    connect(listView_, &CFLVwSelectJobList::contextMenuRequested, this,
            [this](const QPoint& at) { ShowContextMenu(at); });
    // The view's own way to the viewer does not pass through PutBackSelection in RunCommand, so
    // the recovery is hooked in here.
    listView_->SetBeforeViewer([this] { return PutBackSelection(); });
    drag_ = new StoredItemDrag(this, folderView_->GetTree(), List());
    List()->SetStoreDragHook([this] { BeginJobDrag(); });
    folderView_->SelectLastFolder();
    listView_->SetListStyle(LoadListStyle(SettingsKey(), 1));
    // The minimums hold for a splitter of its full width.
    layout->activate();
    splitter_->SetMinPaneWidth(0, kFolderPaneMinWidth);
    splitter_->SetMinPaneWidth(1, kListPaneMinWidth);
    folderView_->GetTree()->setFocus();
    return true;
}

void CFLFrmSelectJob::RestorePlacement()
{
    // Read without a default, to tell a stored position from none.
    const WindowPlacement stored = LoadWindowPlacement(SettingsKey(), FlRect{});
    const ScreenPlacement placement = PlaceSelectionWindow(stored, platform::GetScreenAreas());
    PlaceNormal(placement.normal, HasStoredPosition(stored), placement.maximised);
}

void CFLFrmSelectJob::SavePlacement() const
{
    // While maximised, the normal geometry is the rectangle to return to. It can be empty, and
    // then the present geometry is stored instead.
    QRect normal = normalGeometry();
    if (normal.isEmpty())
        normal = geometry();
    // Right and bottom are computed from the size because QRect::right() and bottom() lie one
    // less: left 100 and width 800 must store 900, not 899.
    SaveWindowPlacement(SettingsKey(), isMaximized() ? kShowMaximised : kShowNormal, normal.left(), normal.top(),
                        normal.left() + normal.width(), normal.top() + normal.height());
}

void CFLFrmSelectJob::closeEvent(QCloseEvent* event)
{
    // closing_ lets the settings be written once, even if another close event arrives. Nothing is
    // saved when the panes were never made.
    if (!closing_ && listView_) {
        closing_ = true;
        listView_->GetListCtrl()->StopLoading();
        // 1 stands for the icon view and 0 for the other style; CreateModalFrame hands the stored
        // number to SetListStyle at the next opening.
        SaveListStyle(SettingsKey(), listView_->IsIconView() ? 1 : 0);
        if (RemembersFolder())
            folderView_->RememberFolder(ModalResult());
        SavePlacement();
    }
    CFLFrmModalWnd::closeEvent(event);
}

// Ignores the node and asks the view for its folder. If the view fills in none, the list is given
// an empty path.
void CFLFrmSelectJob::OnFolderTreeMsg(const OldTemplateNode*)
{
    QString folder;
    folderView_->GetSelectedFolder(&folder);
    listView_->ShowFolder(folder);
}

CFLJobThumbList* CFLFrmSelectJob::List() const { return listView_->GetListCtrl(); }

// Asked when the menu is built and again by RunCommand and OnJobInformation, so a command is
// judged by the selection of that moment. Deleting and viewing need one row that is not in use, or
// several rows: with two selected, one of them the open job, deletion stays enabled and
// DeleteSelectedJobs skips the open one.
bool CFLFrmSelectJob::IsCommandEnabled(int command) const
{
    CFLJobThumbList* list = List();
    const int count = list->Model().rowCount();
    const std::vector<int> selected = listView_->SelectedRows();
    switch (command) {
    case kCommandSortName:
    case kCommandSortPages:
    case kCommandSortFormat:
        return count > 0;
    case kCommandSortDate:
        // Sorting by date needs items of the store as well as rows; the other three orders need
        // only rows.
        return count > 0 && ListsStoredItems();
    default:
        break;
    }
    // The open job alone is neither deleted nor shown; templates are never
    // open.
    if (command == kind_.deleteCommand || command == kind_.viewerCommand)
        return ListsStoredItems()
            && (selected.size() > 1 || (selected.size() == 1 && !list->IsItemUsed(selected.front())));
    // Information needs exactly one stored item that is not in use. A number that matches no
    // command also ends here with false.
    if (command != kind_.informationCommand || selected.size() != 1 || !ListsStoredItems()
        || list->IsItemUsed(selected.front()))
        return false;
    CFLAttrJob* record = list->GetRecord(selected.front());
    const QString file = record ? list->GetRecordTitle(record) : QString();
    // A job listed from where it was left aside is put back before the
    // dialog shows.
    const std::string listed = file.isEmpty() ? std::string() : JobFolderScan::FileAsListed(file.toStdString());
    // Tests the place where the file lies now, which for a job left aside differs from the path in
    // its record. The check itself moves nothing.
    return !listed.empty() && QFileInfo(QString::fromStdString(listed)).isFile();
}

void CFLFrmSelectJob::ShowContextMenu(const QPoint& screenPos)
{
    QMenu menu(this);
    AddCommand(menu, QString::fromUtf8(kind_.deleteText), kind_.deleteCommand, IsCommandEnabled(kind_.deleteCommand));
    QMenu* sort = menu.addMenu(QString::fromUtf8(kind_.sortText));
    AddCommand(*sort, QStringLiteral("  &Naam"), kCommandSortName, IsCommandEnabled(kCommandSortName));
    AddCommand(*sort, QStringLiteral("  &Pagina's"), kCommandSortPages, IsCommandEnabled(kCommandSortPages));
    AddCommand(*sort, QStringLiteral("  &Formaat"), kCommandSortFormat, IsCommandEnabled(kCommandSortFormat));
    AddCommand(*sort, QStringLiteral("  &Gewijzigd"), kCommandSortDate, IsCommandEnabled(kCommandSortDate));
    AddCommand(menu, QString::fromUtf8(kind_.viewerText), kind_.viewerCommand, IsCommandEnabled(kind_.viewerCommand));
    AddCommand(menu, QStringLiteral("&Informatie..."), kind_.informationCommand,
               IsCommandEnabled(kind_.informationCommand));
    // A runner that was set replaces the real menu. Either way null means nothing was chosen, and
    // then no command runs.
    QAction* chosen = runMenu_ ? runMenu_(menu, screenPos) : menu.exec(screenPos);
    if (chosen && chosen->isEnabled())
        RunCommand(chosen->data().toInt());
}

void CFLFrmSelectJob::RunCommand(int command)
{
    if (!IsCommandEnabled(command))
        return;
    // Compared by if and not in the switch below, because these three numbers come from the
    // window's Kind and are no compile-time constants.
    if (command == kind_.deleteCommand) {
        DeleteSelectedJobs(true);
        return;
    }
    if (command == kind_.viewerCommand) {
        listView_->OnViewer();
        return;
    }
    if (command == kind_.informationCommand) {
        // The recovery comes before OnJobInformation, so the dialog's texts are read from the job
        // in its final place and a failure shows no dialog.
        if (!PutBackSelection())
            return;
        OnJobInformation();
        return;
    }
    // The sort keys 1 to 4 follow the menu's order, not that of the command numbers: 32940 gives
    // 1, 32942 gives 2, 32941 gives 3 and 32939 gives 4.
    switch (command) {
    case kCommandSortName:
        listView_->SortBy(1);
        break;
    case kCommandSortPages:
        listView_->SortBy(2);
        break;
    case kCommandSortFormat:
        listView_->SortBy(3);
        break;
    case kCommandSortDate:
        listView_->SortBy(4);
        break;
    default:
        break;
    }
}

void CFLFrmSelectJob::DeleteSelectedJobs(bool ask)
{
    if (ask && !UserQuestions::AskOkCancel(kind_.deleteQuestion))
        return;
    CFLJobThumbList* list = List();
    // The backward walk relies on ascending row numbers: of rows 2, 5 and 7, removing 7 first
    // leaves 2 and 5 pointing at the same jobs.
    const std::vector<int> selected = listView_->SelectedRows();
    // From the last down, so the rows still to come keep their numbers.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        // The second test also spares a job whose folder holds the open job. A deletion that fails
        // does not stop the remaining ones.
        if (!list->IsItemUsed(*row) && !MovesOpenJob(*row))
            DeleteJob(*row, ask);
    }
}

// A record without a folder gives an empty string, which DeleteJob takes as a reason to refuse.
std::string CFLFrmSelectJob::StoredFolderOf(CFLAttrJob& record) const
{
    const char* folder = record.GetJobFolder();
    return folder ? std::string(folder) : std::string();
}

bool CFLFrmSelectJob::DeleteJob(int index, bool toTrash)
{
    CFLJobThumbList* list = List();
    // Refuses before anything is deleted when the row has no record or its job cannot be put back.
    if (!list->GetRecord(index) || !PutBackMovedAside(index))
        return false;
    // Taken after the put-back, which may have given the row another record.
    CFLAttrJob* record = list->GetRecord(index);
    const std::string path = record ? StoredFolderOf(*record) : std::string();
    if (path.empty())
        return false;
    const FolderDeletion::Outcome outcome = toTrash ? FolderDeletion::ToTrash(path) : FolderDeletion::ForGood(path);
    // The item stays while its job does. A job whose file went is gone,
    // though a mount in its folder stays with what it holds.
    const std::string file = list->GetRecordTitle(record).toStdString();
    // With the folder gone, the row goes. With the folder still there, the row goes only if the
    // job's file is known and has vanished; an unknown file counts as still present.
    if (outcome == FolderDeletion::Outcome::kKept || (EntryExists(path) && (file.empty() || EntryExists(file))))
        return false;
    // The record goes with its item, so nothing may use it after this call.
    list->DeleteItem(index);
    return true;
}

bool CFLFrmSelectJob::PutBackMovedAside(int row)
{
    // For templates the record stays null, so both paths are empty and the equality test below
    // answers true without touching the disk.
    CFLAttrJob* record = kind_.templates ? nullptr : List()->GetRecord(row);
    const std::string file = record ? List()->GetRecordTitle(record).toStdString() : std::string();
    const std::string listed = file.empty() ? file : JobFolderScan::FileAsListed(file);
    if (listed == file)
        return true;
    const std::string folder = StoredFolderOf(*record);
    const std::string aside = std::filesystem::path(listed).parent_path().string();
    // The identity is taken before the recovery, which may rename the folder: the path can change,
    // but the identity still recognises the same folder afterwards.
    const std::optional<platform::FileIdentity> album = platform::IdentityOf(aside);
    JobOpener::RecoverJobFolder(file);
    // Named now, as an open names it: what the command acts on is the job
    // as it lay aside.
    if (EntryExists(file)) {
        JobFolderMends::Report(folder);
        return true;
    }
    // Beside a folder in the job's place the recovery keeps the album under
    // a kept album's name of its own; the row follows it there.
    for (const std::string& kept : KeptAlbumNames::BesideJob(folder)) {
        // The test of album is needed because two empty optionals compare equal; without it a
        // folder with no identity could match any kept one that has none either.
        if (album && platform::IdentityOf(kept) == album) {
            JobFolderMends::Report(folder);
            // The job file keeps its own name and only its folder changes: a file F/name kept in
            // folder K becomes K/name.
            if (!record->SetFromJobFilePath((kept + "/" + std::filesystem::path(file).filename().string()).c_str()))
                return false;
            // The record now names another path, so the item is read again before the command goes
            // on.
            List()->ReloadItem(row);
            return true;
        }
    }
    UserMessages::ShowWarningNaming(kStringMovedAsideNotPutBack,
                                    "This job still lies aside since a save was interrupted, and cannot be put "
                                    "back. Nothing was changed. The job lies here:\n%1",
                                    {aside});
    return false;
}

// Stops at the first row that cannot be put back; rows recovered before it stay recovered.
bool CFLFrmSelectJob::PutBackSelection()
{
    for (int row : listView_->SelectedRows()) {
        if (!PutBackMovedAside(row))
            return false;
    }
    return true;
}

void CFLFrmSelectJob::OnJobInformation()
{
    if (!IsCommandEnabled(kind_.informationCommand))
        return;
    CFLJobThumbList* list = List();
    // The enabled check above guarantees exactly one selected row, so front() has an element.
    const int row = listView_->SelectedRows().front();
    CFLAttrJob* record = list->GetRecord(row);
    std::string parent;
    const bool hasParent =
        kind_.templates ? record->GetTemplateAttr()->GetParentFolder(&parent) : record->GetParentFolder(&parent);
    if (!hasParent)
        return;
    const StoredJobInfo::Texts before = StoredJobInfo::Of(*record, kind_.templates);
    std::unique_ptr<ChangeInfoDialog> dialog;
    // Parented, so the dialog never falls behind this modal window.
    if (kind_.templates)
        dialog = std::make_unique<CFLDlgChangeTemplateInfo>(kind_.informationCaption, this);
    else
        dialog = std::make_unique<CFLDlgChangeJobInfo>(kind_.informationCaption, this);
    dialog->SetFolder(parent);
    dialog->SetName(QString::fromStdString(before.name));
    dialog->SetCustomerName(QString::fromStdString(before.customerName));
    dialog->SetComment(QString::fromStdString(before.comment));
    const bool accepted = runInfoDialog_ ? runInfoDialog_(*dialog) : dialog->exec() == QDialog::Accepted;
    if (!accepted)
        return;
    const StoredJobInfo::Texts wanted{dialog->GetName().toStdString(), dialog->GetCustomerName().toStdString(),
                                      dialog->GetComment().toStdString()};
    // The loader is halted while the job's file and name may change, and started again whatever
    // the outcome, before any warning is shown.
    list->StopLoading();
    const bool changed = StoredJobInfo::Change(*record, kind_.templates, wanted);
    if (changed)
        list->ReloadItem(row);
    list->StartLoader();
    if (!changed) {
        UserMessages::ShowWarning(kStringStoredInfoNotChanged, "De gegevens kunnen niet worden gewijzigd.");
        return;
    }
    // The pane is filled from the item that gets the focus.
    QItemSelectionModel* selection = list->selectionModel();
    const QModelIndex item = list->Model().index(row);
    // Setting the index that is already current sends no change signal, so it is cleared first.
    // NoUpdate leaves the selection itself as it was.
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    selection->setCurrentIndex(item, QItemSelectionModel::NoUpdate);
}

// With rows 3 and 5 selected this gives only 3; an empty selection gives an empty list, at which
// DropOnFolder stops.
std::vector<int> CFLFrmSelectJob::RowsToPlace() const
{
    const std::vector<int> selected = listView_->SelectedRows();
    return selected.empty() ? selected : std::vector<int>{selected.front()};
}

bool CFLFrmSelectJob::MayDragSelection() const
{
    const std::vector<int> selected = listView_->SelectedRows();
    // Testing the first row is enough here, since RowsToPlace hands on that row alone.
    return !selected.empty() && !List()->IsItemUsed(selected.front()) && !MovesOpenJob(selected.front());
}

bool CFLFrmSelectJob::MovesOpenJob(int row) const
{
    CFLAttrJob* record = List()->GetRecord(row);
    return record && folderView_->GetTree()->HoldsOpenJob(QString::fromStdString(StoredFolderOf(*record)));
}

void CFLFrmSelectJob::BeginJobDrag()
{
    if (!drag_ || !MayDragSelection())
        return;
    QString folder;
    bool copy = false;
    // Run fills in folder and copy; the placing starts only after it has answered true.
    if (drag_->Run(listView_->SelectedRows(), &folder, &copy))
        DropOnFolder(folder, copy);
}

bool CFLFrmSelectJob::DropOnFolder(const QString& targetPath, bool copy)
{
    CFLJobThumbList* list = List();
    const std::vector<int> rows = RowsToPlace();
    // Every selected row is put back, even though the job window places only the first.
    if (rows.empty() || targetPath.isEmpty() || !PutBackSelection())
        return false;
    QWidget* tree = folderView_->GetTree();
    // The row numbers gathered above must still hold when moved items are deleted below, so both
    // panes are disabled and loading stops until then.
    tree->setEnabled(false);
    list->setEnabled(false);
    list->StopLoading();
    // What to place is read from the list here; the files move on a worker.
    struct Placing {
        int row;
        std::string container;
        std::string file;
        StoredJobFiles::Outcome outcome;
    };
    std::vector<Placing> placing;
    bool failed = false;
    for (int row : rows) {
        CFLAttrJob* record = list->GetRecord(row);
        // The open job stays where the editor has it.
        if (!record || (!copy && (list->IsItemUsed(row) || MovesOpenJob(row)))) {
            failed = true;
            continue;
        }
        // The paths are copied out, so the worker needs no records of the list. Each outcome
        // starts as failed and counts as placed only once Place says otherwise.
        placing.push_back({row, StoredFolderOf(*record), list->GetRecordTitle(record).toStdString(),
                           StoredJobFiles::Outcome::kFailed});
    }
    // The lambda holds placing by reference; the outcomes are read only after PlaceFiles has
    // returned.
    const bool stopped = PlaceFiles(targetPath.toStdString(), copy,
                                    [&placing](const StoredJobFiles& files, const std::string& target, bool asCopy) {
                                        for (Placing& item : placing)
                                            item.outcome = files.Place(item.container, item.file, target, asCopy).outcome;
                                    });
    int placedCount = 0;
    std::vector<int> moved;
    for (const Placing& item : placing) {
        if (item.outcome == StoredJobFiles::Outcome::kFailed) {
            failed = true;
            continue;
        }
        ++placedCount;
        // Only a real move takes the row away. Any other outcome that did not fail counts as
        // placed and keeps its row.
        if (item.outcome == StoredJobFiles::Outcome::kMoved)
            moved.push_back(item.row);
    }
    // From the last down, so the rows still to come keep their numbers.
    for (auto row = moved.rbegin(); row != moved.rend(); ++row)
        list->DeleteItem(*row);
    if (list->GetFileCount() > 0)
        list->StartLoader();
    tree->setEnabled(true);
    list->setEnabled(true);
    // A copy the user stopped needs no telling.
    if (failed && !stopped)
        UserMessages::ShowWarning(kStringStoredItemNotPlaced, "De taak of het sjabloon kan niet worden geplaatst.");
    // One placed item is enough for true, even when others failed and the warning was shown.
    return placedCount > 0;
}

bool CFLFrmSelectJob::PlaceFiles(const std::string& target, bool copy,
                                 const std::function<void(const StoredJobFiles&, const std::string&, bool)>& place)
{
    const JobStoreKind& kind = kind_.templates ? JobStoreKind::SetTemplates() : JobStoreKind::Jobs();
    CFLDlgProgressWithCancel progress(this);
    progress.setWindowTitle(LoadString(copy ? kStringCopyCaption : kStringMoveCaption));
    progress.SetText(LoadString(copy ? kStringCopyingPhotos : kStringMovingPhotos).toStdString());
    // Without a progress window the files are still placed, on the calling thread and with no way
    // to stop, hence the false.
    if (!progress.CreateModeless(true)) {
        place(StoredJobFiles(kind, fileSeams_), target, copy);
        return false;
    }
    // A copy of a whole job may take minutes onto a slow disk: it runs on a
    // worker, the window showing how far it is and offering Stop.
    progress.RunOnWorker([&](platform::ProgressSink& sink) {
        StoredItemCopyProgress report(sink, [&progress] { return progress.IsCancelled(); });
        // A copy of the seams, so the pointer to the local report never ends up in fileSeams_. A
        // progress receiver that was set beforehand is kept.
        StoredJobFiles::Seams seams = fileSeams_;
        if (!seams.progress)
            seams.progress = &report;
        place(StoredJobFiles(kind, seams), target, copy);
        return 0;
    });
    progress.hide();
    return progress.IsCancelled();
}
