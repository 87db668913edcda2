#pragma once

#include <QStyledItemDelegate>

class CFLFontComboBox;

// Draws a font list item: the TrueType mark at (2, 4) for an outline family,
// then the name, grey when disabled; a selected item is highlighted, its name
// drawn twice a pixel apart to look bold, and framed as the focus.
class FontItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit FontItemDelegate(CFLFontComboBox& combo);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const CFLFontComboBox& combo_;
};
