/*
 * Paints one font list item from the table entry its index data points to. Mark, name and focus
 * frame are composed on a private image, which is then copied to the item's place. An item without
 * a family still gets its background and, when selected, its frame.
 */
#include "dialogs/FontItemDelegate.h"

#include "common/CFLFontTable.h"
#include "dialogs/CFLFontComboBox.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

FontItemDelegate::FontItemDelegate(CFLFontComboBox& combo) : QStyledItemDelegate(&combo), combo_(combo)
{
}

void FontItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CFLFontTable* table = combo_.GetTable();
    const CFLFontData* family = table ? table->GetFontData(index.data(Qt::UserRole).toInt()) : nullptr;
    const QRect r = option.rect;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool disabled = !(option.state & QStyle::State_Enabled);

    // Composed off-screen, then copied: the list does not flicker.
    QImage item(r.width() + 1, r.height() + 1, QImage::Format_ARGB32_Premultiplied);
    item.fill(option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    QPainter on(&item);
    if (family) {
        const CFLBitmap& mark = combo_.GetMark();
        if (family->GetFontType() & CFLFontData::kTrueType)
            mark.DrawTransparent(on, 2, 4);
        // The name starts at the same x with or without the mark, so names line up. A mark 16 wide
        // in an item 100 wide gives x 21 and width 79; a very narrow item gives width 0, not a
        // negative one.
        const QRect text(mark.Width() + 2 + 3, 0, std::max(r.width() - mark.Width() - 5, 0), r.height());
        on.setFont(option.font);
        if (selected)
            on.setPen(option.palette.color(QPalette::HighlightedText));
        else
            on.setPen(option.palette.color(disabled ? QPalette::Disabled : QPalette::Active, QPalette::Text));
        on.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, family->GetFaceName());
        if (selected)
            on.drawText(text.translated(1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        family->GetFaceName());
    }
    if (selected) {
        on.setPen(QPen(option.palette.color(QPalette::HighlightedText), 1, Qt::DotLine));
        // drawRect with a one-pixel pen covers one pixel more than the given size, hence the -1.
        on.drawRect(QRect(0, 0, r.width() - 1, r.height() - 1));
    }
    on.end();
    painter->drawImage(r.topLeft(), item, QRect(0, 0, r.width(), r.height()));
}
