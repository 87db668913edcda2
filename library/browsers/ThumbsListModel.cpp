#include "library/browsers/ThumbsListModel.h"

#include <QColor>

ThumbsListModel::ThumbsListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void ThumbsListModel::SetItems(const QStringList& texts, int cellSize)
{
    beginResetModel();
    texts_ = texts;
    pictures_.clear();
    if (placeholder_.width() != cellSize) {
        placeholder_ = QPixmap(cellSize, cellSize);
        placeholder_.fill(QColor(90, 90, 90));
    }
    states_.assign(static_cast<std::size_t>(texts.size()), 0);
    endResetModel();
}

void ThumbsListModel::RemoveItems()
{
    beginResetModel();
    texts_.clear();
    pictures_.clear();
    endResetModel();
}

void ThumbsListModel::SetPicture(int index, const QPixmap& picture)
{
    if (index < 0 || index >= texts_.size())
        return;
    pictures_.insert(index, picture);
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {Qt::DecorationRole});
}

void ThumbsListModel::RemovePicture(int index)
{
    if (!pictures_.remove(index))
        return;
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {Qt::DecorationRole});
}

std::uint8_t ThumbsListModel::GetState(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < states_.size() ? states_[index] : 0;
}

void ThumbsListModel::SetState(int index, std::uint8_t state)
{
    if (index < 0 || static_cast<std::size_t>(index) >= states_.size())
        return;
    states_[index] = state;
    if (index < texts_.size()) {
        const QModelIndex changed = this->index(index);
        emit dataChanged(changed, changed, {kStateRole});
    }
}

int ThumbsListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

QVariant ThumbsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= texts_.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return texts_[index.row()];
    case Qt::DecorationRole: {
        const auto picture = pictures_.constFind(index.row());
        return picture != pictures_.constEnd() ? *picture : placeholder_;
    }
    case kStateRole:
        return GetState(index.row());
    default:
        return {};
    }
}

Qt::ItemFlags ThumbsListModel::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}
