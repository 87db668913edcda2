#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QPixmap>
#include <QStringList>

#include <cstdint>
#include <vector>

// The items of a thumbnail list: a text, a picture (one shared placeholder
// until the item's own is built) and a state byte per item. Filling sets the
// texts only, so a list of thousands of items costs no picture each.
class ThumbsListModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr std::uint8_t kStateDimmed = 0x01;
    static constexpr std::uint8_t kStateBuilt = 0x80;
    static constexpr int kStateRole = Qt::UserRole + 1;

    explicit ThumbsListModel(QObject* parent = nullptr);

    // Replaces every item; the states start at zero.
    void SetItems(const QStringList& texts, int cellSize);
    // Appends items after the last, with placeholder pictures and zero states.
    void AppendItems(const QStringList& texts, const std::vector<QStringList>& details);
    // Removes the items; the states stay until the next fill.
    void RemoveItems();
    // Removes one item; the pictures and states of those after it move up.
    void RemoveItem(int index);
    // The details view's columns after the first: their titles, and per item
    // their texts. Without titles the model has the one column.
    void SetColumnTitles(const QStringList& titles);
    void SetDetails(int index, const QStringList& details);
    QString GetText(int index, int column) const;
    // The item's own text (column 0).
    void SetText(int index, const QString& text);
    void SetPicture(int index, const QPixmap& picture);
    // The item shows the placeholder again.
    void RemovePicture(int index);
    std::uint8_t GetState(int index) const;
    void SetState(int index, std::uint8_t state);
    const std::vector<std::uint8_t>& GetStates() const { return states_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Items may be dragged where the list allows it.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList texts_;
    QStringList titles_;
    std::vector<QStringList> details_;
    QHash<int, QPixmap> pictures_;
    QPixmap placeholder_;
    std::vector<std::uint8_t> states_;
};
