/*
 * Holds the rows of the thumbnail list for Qt's views: a text, further column texts, a picture and
 * a state byte for each. The texts set the number of rows; details and states run beside them by
 * position, while pictures are kept only for rows that have one and the others show a shared grey
 * placeholder. Changes are announced to the views as they are made, as a reset, as inserted or
 * removed rows, or as changed data. Callers set the state bits; of these, the model itself acts on
 * the dimmed one alone, to grey the text.
 */
#include "library/browsers/ThumbsListModel.h"

#include <QColor>

#include <algorithm>

ThumbsListModel::ThumbsListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void ThumbsListModel::SetItems(const QStringList& texts, int cellSize)
{
    beginResetModel();
    texts_ = texts;
    details_.assign(static_cast<std::size_t>(texts.size()), QStringList());
    pictures_.clear();
    // The placeholder is drawn again only when the cell size changes. It starts as a null pixmap
    // of width 0, so the first fill makes it.
    if (placeholder_.width() != cellSize) {
        placeholder_ = QPixmap(cellSize, cellSize);
        placeholder_.fill(QColor(90, 90, 90));
    }
    // State 0 is neither built nor dimmed, so the loader will queue each new row.
    states_.assign(static_cast<std::size_t>(texts.size()), 0);
    endResetModel();
}

void ThumbsListModel::AppendItems(const QStringList& texts, const std::vector<QStringList>& details)
{
    if (texts.isEmpty())
        return;
    const int first = static_cast<int>(texts_.size());
    // Qt wants the last row inclusive: 3 texts added to 10 rows announce 10 to 12. Adding none
    // would put the last row before the first, hence the early return.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(texts.size()) - 1);
    texts_ += texts;
    details_.resize(static_cast<std::size_t>(texts_.size()));
    // Details may be fewer or more than the texts: rows without any keep an empty list, and a
    // surplus is ignored.
    for (std::size_t i = 0; i < details.size() && i < static_cast<std::size_t>(texts.size()); ++i)
        details_[static_cast<std::size_t>(first) + i] = details[i];
    states_.resize(static_cast<std::size_t>(texts_.size()), 0);
    endInsertRows();
}

void ThumbsListModel::RemoveItems()
{
    beginResetModel();
    texts_.clear();
    details_.clear();
    pictures_.clear();
    endResetModel();
}

void ThumbsListModel::RemoveItem(int index)
{
    if (index < 0 || index >= texts_.size())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    texts_.removeAt(index);
    if (static_cast<std::size_t>(index) < details_.size())
        details_.erase(details_.begin() + index);
    if (static_cast<std::size_t>(index) < states_.size())
        states_.erase(states_.begin() + index);
    // Pictures are keyed by row, so the keys after the removed row must move down by one. Removing
    // row 2 drops key 2, turns key 5 into 4 and leaves key 1, so each picture stays with its text.
    QHash<int, QPixmap> moved;
    for (auto picture = pictures_.constBegin(); picture != pictures_.constEnd(); ++picture) {
        if (picture.key() != index)
            moved.insert(picture.key() > index ? picture.key() - 1 : picture.key(), picture.value());
    }
    pictures_.swap(moved);
    endRemoveRows();
}

void ThumbsListModel::SetColumnTitles(const QStringList& titles)
{
    // The titles set the number of columns, so the views have to start over.
    beginResetModel();
    titles_ = titles;
    endResetModel();
}

void ThumbsListModel::SetDetails(int index, const QStringList& details)
{
    if (index < 0 || static_cast<std::size_t>(index) >= details_.size())
        return;
    details_[static_cast<std::size_t>(index)] = details;
    // Details fill the columns from 1 on, so with 4 titles columns 1 to 3 are announced. With
    // fewer than two titles there is no such column to name.
    if (titles_.size() > 1)
        emit dataChanged(this->index(index, 1), this->index(index, static_cast<int>(titles_.size()) - 1));
}

QString ThumbsListModel::GetText(int index, int column) const
{
    if (index < 0 || index >= texts_.size())
        return {};
    if (column == 0)
        return texts_[index];
    // Column 0 is the item's text, so details are shifted by one: column 2 reads details[1]. A
    // column beyond the row's details gives an empty text.
    const QStringList& details = details_[static_cast<std::size_t>(index)];
    return column > 0 && column <= details.size() ? details[column - 1] : QString();
}

void ThumbsListModel::SetText(int index, const QString& text)
{
    if (index < 0 || index >= texts_.size())
        return;
    texts_[index] = text;
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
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
    // A row without a picture already shows the placeholder, so nothing is announced.
    if (!pictures_.remove(index))
        return;
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {Qt::DecorationRole});
}

// A row out of range answers 0, so callers read it as neither built nor dimmed without checking
// first.
std::uint8_t ThumbsListModel::GetState(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < states_.size() ? states_[index] : 0;
}

void ThumbsListModel::SetState(int index, std::uint8_t state)
{
    if (index < 0 || static_cast<std::size_t>(index) >= states_.size())
        return;
    states_[index] = state;
    // After RemoveItems a state can exist without a row, and then there is no index to announce.
    if (index < texts_.size()) {
        const QModelIndex changed = this->index(index);
        emit dataChanged(changed, changed, {kStateRole});
    }
}

int ThumbsListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is an item, and items have no children.
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

int ThumbsListModel::columnCount(const QModelIndex& parent) const
{
    // Without titles the list still has its one column of pictures and texts.
    return parent.isValid() ? 0 : std::max(1, static_cast<int>(titles_.size()));
}

QVariant ThumbsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections without a title, and thus all of them when no titles are set, get Qt's default
    // header.
    if (orientation != Qt::Horizontal || section < 0 || section >= titles_.size())
        return QAbstractListModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return titles_[section];
    return {};
}

QVariant ThumbsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= texts_.size())
        return {};
    // A job or template list greys the row of the job that is open, in its
    // details as well, where no picture shows it.
    if (role == Qt::ForegroundRole && !titles_.isEmpty() && (GetState(index.row()) & kStateDimmed))
        return QColor(Qt::gray);
    // Comes after the greying above, so that the details of a dimmed row turn grey as well. Detail
    // columns give no picture and no state.
    if (index.column() > 0) {
        if (role == Qt::DisplayRole)
            return GetText(index.row(), index.column());
        // Page count and paper size are numbers, read from the right.
        if (role == Qt::TextAlignmentRole && (index.column() == 1 || index.column() == 2))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return texts_[index.row()];
    case Qt::DecorationRole: {
        const auto picture = pictures_.constFind(index.row());
        // The placeholder stands in both before the first cell arrives and after RemovePicture has
        // taken one away.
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
    // Dragging is added to the base class's flags for real items only; an invalid index, the empty
    // area of a view, gains nothing.
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}
