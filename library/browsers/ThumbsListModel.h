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
    // Removes the items; the states stay until the next fill.
    void RemoveItems();
    void SetPicture(int index, const QPixmap& picture);
    // The item shows the placeholder again.
    void RemovePicture(int index);
    std::uint8_t GetState(int index) const;
    void SetState(int index, std::uint8_t state);
    const std::vector<std::uint8_t>& GetStates() const { return states_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Items may be dragged where the list allows it.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList texts_;
    QHash<int, QPixmap> pictures_;
    QPixmap placeholder_;
    std::vector<std::uint8_t> states_;
};
