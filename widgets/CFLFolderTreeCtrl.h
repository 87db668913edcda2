#pragma once

#include <QModelIndex>
#include <QTreeView>

#include <string>

class QFileSystemModel;

// The folder tree: the file system's folders from "/" down, the home folder
// opened. Its selection is the chosen folder; every change of it is
// announced.
class CFLFolderTreeCtrl : public QTreeView {
    Q_OBJECT
public:
    explicit CFLFolderTreeCtrl(QWidget* parent = nullptr);

    // Roots the tree at the top of the file system and opens the home folder.
    void SetDesktopRoot();
    // The folder's item, opened down to it and scrolled into view, not
    // selected; invalid when the folder is not in the tree.
    QModelIndex SelectPath(const std::string& path);
    // Makes a valid item the selected one.
    void SelectFolderItem(const QModelIndex& item);
    // The selected folder's path; empty when none is selected.
    std::string GetSelectedPath() const;

signals:
    void SelectedFolderChanged();

private:
    QFileSystemModel* folders_;
};
