/*
 * Shows a file system model as a tree of folders and turns the view's selection into a path.
 * SelectPath only opens and scrolls; its result goes to SelectFolderItem to become the selection,
 * which then sends SelectedFolderChanged.
 */
#include "widgets/CFLFolderTreeCtrl.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>

CFLFolderTreeCtrl::CFLFolderTreeCtrl(QWidget* parent) : QTreeView(parent), folders_(new QFileSystemModel(this))
{
    folders_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    setModel(folders_);
    // Column 0 holds the name; the others are details.
    for (int column = 1; column < folders_->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Must follow setModel, which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CFLFolderTreeCtrl::SelectedFolderChanged);
}

void CFLFolderTreeCtrl::SetDesktopRoot()
{
    setRootIndex(folders_->setRootPath(QStringLiteral("/")));
    SelectPath(QDir::homePath().toStdString());
}

QModelIndex CFLFolderTreeCtrl::SelectPath(const std::string& path)
{
    // Cleaning turns "/home/a/../b/" into "/home/b".
    const QModelIndex item = folders_->index(QDir::cleanPath(QString::fromStdString(path)));
    if (!item.isValid())
        return {};
    // Only the ancestors are expanded; the folder itself stays as it was.
    for (QModelIndex parent = item.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    scrollTo(item, QAbstractItemView::PositionAtTop);
    return item;
}

void CFLFolderTreeCtrl::SelectFolderItem(const QModelIndex& item)
{
    if (item.isValid())
        setCurrentIndex(item);
}

std::string CFLFolderTreeCtrl::GetSelectedPath() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? std::string() : folders_->filePath(selected.first()).toStdString();
}
