#pragma once

#include "library/selection/CFLFrmModalWnd.h"
#include "library/selection/StoredJobFiles.h"

#include <QPoint>

#include <functional>
#include <string>
#include <vector>

class CFLAttrJob;
class ChangeInfoDialog;
class CFLJobController;
class CFLJobThumbList;
class CFLSplitterWnd;
class CFLVwSelectJobFolder;
class CFLVwSelectJobList;
struct OldTemplateNode;
class QAction;
class QMenu;
class StoredItemDrag;

// "Taak selecteren": the folders of the job store on the left, the jobs of
// the chosen folder on the right. OK or a double click hands the chosen job's
// file to the caller's string and answers 1; Cancel and the close box answer
// 2 and leave it alone. The window keeps its placement and list style, and
// the folder view its recent folders (only after a choice).
class CFLFrmSelectJob : public CFLFrmModalWnd {
public:
    static constexpr int kMinWidth = 800;
    static constexpr int kMinHeight = 600;
    static constexpr int kFolderPaneMinWidth = 100;
    static constexpr int kListPaneMinWidth = 400;

    // The context menu's commands.
    static constexpr int kCommandDelete = 32906;
    static constexpr int kCommandSortName = 32940;
    static constexpr int kCommandSortPages = 32942;
    static constexpr int kCommandSortFormat = 32941;
    static constexpr int kCommandSortDate = 32939;
    static constexpr int kCommandViewer = 33008;
    static constexpr int kCommandInformation = 33001;

    // Shows the menu at a screen point and answers the action chosen (null
    // for none); tests answer it themselves.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& screenPos)>;
    // Runs the information dialog and answers whether the user pressed OK;
    // tests answer it themselves.
    using InfoDialogRunner = std::function<bool(ChangeInfoDialog& dialog)>;

    // `result` is the caller's and is written only when the user chose.
    // `openJob` says which job the editor has open; it is never deleted.
    CFLFrmSelectJob(QWidget* owner, std::string* result, CFLJobController* openJob);

    // What differs between the job and the template window.
    struct Kind {
        int captionId;
        const char* settingsKey;
        int deleteCommand;
        const char* deleteText;
        const char* sortText;
        int viewerCommand;
        const char* viewerText;
        int informationCommand;
        int deleteQuestion;
        int informationCaption;
        bool templates;
    };
    ~CFLFrmSelectJob() override;

    // The list's menu at a screen point, enabled for the selection.
    void ShowContextMenu(const QPoint& screenPos);
    void SetMenuRunner(MenuRunner runner) { runMenu_ = std::move(runner); }
    void SetInfoDialogRunner(InfoDialogRunner runner) { runInfoDialog_ = std::move(runner); }
    // Runs a menu command as its menu item does.
    void RunCommand(int command);
    // Whether the menu would offer the command now.
    bool IsCommandEnabled(int command) const;

    // Deletes every selected job but the open one (the template window:
    // every selected template); `ask` first asks and moves them to the
    // trash, else they are deleted for good.
    void DeleteSelectedJobs(bool ask);
    // One job's or template's folder (FolderDeletion); its item goes with
    // its record once the job is gone, though a mount in its folder stays.
    // A job listed from where it was left aside is put back first.
    bool DeleteJob(int index, bool toTrash);

    // "Informatie...": the selected job's name, customer name and comment
    // in the dialog; a change is written to its file, a new name renames
    // it on disk. When that fails nothing changes and the user is told.
    void OnJobInformation();

    // The list's drag of the selected jobs onto a folder of the tree. No
    // drag starts from the open job.
    void BeginJobDrag();
    // What a drop onto the folder does: the first selected job (the
    // template window: every selected template, each on its own) is copied
    // there, or moved when `copy` is false; a moved item leaves the list.
    // Tree and list are disabled meanwhile. One that cannot be placed stays
    // where it was and the user is told. False when nothing was placed.
    bool DropOnFolder(const QString& targetPath, bool copy);
    StoredItemDrag* GetDrag() const { return drag_; }
    // Where copies and moves find the volume and copy trees; tests put
    // their own.
    void SetFileSeams(StoredJobFiles::Seams seams) { fileSeams_ = std::move(seams); }

    CFLVwSelectJobFolder* FolderView() const { return folderView_; }
    CFLVwSelectJobList* ListView() const { return listView_; }
    CFLSplitterWnd* Splitter() const { return splitter_; }

protected:
    CFLFrmSelectJob(QWidget* owner, const Kind& kind, CFLJobController* openJob);

    bool CreateModalFrame() override;
    void closeEvent(QCloseEvent* event) override;

    // Makes the two panes (the job window's: folders and jobs) and hooks the
    // list view's answer to the window.
    virtual void CreatePanes(QWidget* parent);
    // The tree chose another folder or, in the template window, a node of
    // the previous version's branch.
    virtual void OnFolderTreeMsg(const OldTemplateNode* node);
    // Whether closing makes the tree's folder a recent one.
    virtual bool RemembersFolder() const { return true; }
    // Whether the list shows items of the store (not the previous version's).
    virtual bool ListsStoredItems() const { return true; }
    // The folder a deletion removes: the job's ".JOB" folder.
    virtual std::string StoredFolderOf(CFLAttrJob& record) const;
    // The rows a drop places: the job window moves only the first selected
    // job.
    virtual std::vector<int> RowsToPlace() const;
    // Runs `place` on a worker behind a progress window with Stop, the
    // copies reporting to it; true when the user stopped it.
    bool PlaceFiles(const std::string& target, bool copy,
                    const std::function<void(const StoredJobFiles&, const std::string&, bool)>& place);
    // Whether a drag may start from the selection.
    virtual bool MayDragSelection() const;
    // Whether moving or deleting the item's folder would take the open job
    // away: the open job's own folder, or one holding it.
    bool MovesOpenJob(int row) const;
    // A job the list shows from where an interrupted save or Nieuwe taak
    // left it aside is recovered, as an open would, before a command (the
    // choice included) acts on it: put back in its place, or kept beside
    // the job under a kept album's name, where the row then follows it (its
    // record is read anew). False, the user told why, when it stays aside.
    bool PutBackMovedAside(int row);
    // The same for every selected row; false at the first that stays aside.
    bool PutBackSelection();
    // Ends the window with 1.
    void EndWithChoice();
    std::string SettingsKey() const;
    CFLJobThumbList* List() const;

    CFLVwSelectJobFolder* folderView_ = nullptr;
    CFLVwSelectJobList* listView_ = nullptr;

private:
    void RestorePlacement();
    void SavePlacement() const;

    const Kind& kind_;
    std::string* result_ = nullptr;
    CFLJobController* openJob_ = nullptr;
    bool closing_ = false;
    CFLSplitterWnd* splitter_ = nullptr;
    MenuRunner runMenu_;
    InfoDialogRunner runInfoDialog_;
    StoredItemDrag* drag_ = nullptr;
    StoredJobFiles::Seams fileSeams_;
};
