#pragma once

#include <QWidget>

#include <string>
#include <vector>

class CFLFolderTreeDB;
class CFLThumbsListCtrl;
class QComboBox;

// The photo page's group view: the photos of the open job's image database,
// all of them or one user group's, the used ones marked.
class CFLDlgPaletteImagesTypeGroup : public QWidget {
    Q_OBJECT

public:
    // Without a database the view stays empty.
    CFLDlgPaletteImagesTypeGroup(CFLFolderTreeDB* imageDB, int sizeIndex, QWidget* parent = nullptr);
    ~CFLDlgPaletteImagesTypeGroup() override;

    // "Alle foto's" (group 0) first, then the database's groups but its two
    // built-in ones, by ascending id; `selection` becomes current.
    void FillGroupCombo(int selection);
    // Group 0 at the view's size, loading.
    void ShowAllPhotos();
    // The edit thumbnails and image ids of the selected photos of the
    // combo's group, in list order, at most `limit` (-1: all). Reading
    // counts no use: a photo is counted when it becomes an item.
    int GetSelectedImages(std::vector<std::string>* paths, std::vector<std::string>* ids, int limit);
    int GetSelectedCount() const;
    void RefreshUsedMarks();
    void ClearList();
    void SetSizeIndex(int sizeIndex) { sizeIndex_ = sizeIndex; }
    // The list again at the view's size.
    void ReloadList();
    // A list shown again queues the thumbnails now in sight.
    void ResizeList();
    void EnableCombo(bool enable);
    bool HasItems() const;

    CFLThumbsListCtrl* GetList() const { return list_; }
    QComboBox* GetGroupCombo() const { return groups_; }

signals:
    void selectionChanged(int count);
    void doubleClicked();

private:
    void OnGroupChosen(int index);
    int Pixels() const;

    CFLFolderTreeDB* imageDB_;
    int sizeIndex_;
    QComboBox* groups_;
    CFLThumbsListCtrl* list_;
};
