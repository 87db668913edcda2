#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CFLCmbRecent;
class CFLFolderTreeCtrl;
class CFLFolderTreeDB;
class CFLFolderTreeDBController;
class CFLThumbsListCtrl;
class JobSession;
struct ImageInfoRecord;

// The photo page's explorer view: a folder tree, the recent folders and the
// photos of the chosen disk folder. A photo taken from it is imported into
// the open job's image database first.
class CFLDlgPaletteImagesTypeTree : public QWidget {
    Q_OBJECT

public:
    // Without a database the view stays empty and keeps the recent folders
    // as they are. A folder's photos show while `session` (which outlives
    // the view) holds a job; its folder-tree manager places the folder's
    // database. Without a session no folder shows photos.
    CFLDlgPaletteImagesTypeTree(CFLFolderTreeDB* imageDB, JobSession* session, int sizeIndex,
                                QWidget* parent = nullptr);
    // Stores the settings as StoreSettings does.
    ~CFLDlgPaletteImagesTypeTree() override;

    // The selected photos imported into the job's database, in list order,
    // at most `limit` (-1: all): their edit thumbnails and new image ids. An
    // import counts no use; error 27 stops with message 20071, any other
    // error silently, keeping what was read before.
    int GetSelectedImages(std::vector<std::string>* paths, std::vector<std::string>* ids, int limit);
    int GetSelectedCount() const;
    void ClearList();
    void ClearTreeSelection();
    void AddCurrentFolderToRecent();
    // Writes the recent folders and the size index back.
    void StoreSettings();
    void SetSizeIndex(int sizeIndex) { sizeIndex_ = sizeIndex; }
    void ReloadList();
    void ResizeList();
    bool HasItems() const;
    const std::string& GetCurrentFolder() const { return currentFolder_; }

    CFLThumbsListCtrl* GetList() const { return list_; }
    CFLFolderTreeCtrl* GetTree() const { return tree_; }
    CFLCmbRecent* GetRecentCombo() const { return recent_; }

signals:
    void selectionChanged(int count);
    void doubleClicked();
    // The list was filled or emptied for another folder.
    void listChanged();

private:
    void OnFolderSelected();
    void OnRecentChosen(int index);
    int Pixels() const;
    // The folder database's record of a list item; null for a file that
    // could not be read.
    const ImageInfoRecord* RecordOfItem(int row) const;

    CFLFolderTreeDB* imageDB_;
    JobSession* session_;
    int sizeIndex_;
    std::string currentFolder_;
    CFLCmbRecent* recent_;
    CFLFolderTreeCtrl* tree_;
    CFLThumbsListCtrl* list_;
    std::unique_ptr<CFLFolderTreeDBController> folderDB_;
};
