/*
 * Presents the requests' entries to Qt as a flat, read-only list, keeping no copy of captions or
 * count.
 */
#include "viewer/ViewerStripModel.h"

#include "viewer/ViewerRequests.h"

namespace flviewer {

ViewerStripModel::ViewerStripModel(const ViewerRequests& requests, QObject* parent)
    : QAbstractListModel(parent), requests_(requests)
{
}

int ViewerStripModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is an entry, and entries in a list have no children.
    return parent.isValid() ? 0 : requests_.Count();
}

QVariant ViewerStripModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !requests_.IsValid(index.row()))
        return {};
    return requests_.Caption(index.row());
}

}  // namespace flviewer
