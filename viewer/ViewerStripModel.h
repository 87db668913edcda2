#pragma once

#include <QAbstractListModel>

namespace flviewer {

class ViewerRequests;

// The strip's entries: one per picture, showing its caption, asked of the
// host each time the strip draws the entry.
class ViewerStripModel : public QAbstractListModel {
    Q_OBJECT

public:
    ViewerStripModel(const ViewerRequests& requests, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const ViewerRequests& requests_;
};

}  // namespace flviewer
