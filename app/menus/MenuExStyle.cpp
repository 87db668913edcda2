/*
 * Measures and paints menu items in place of the underlying style and passes every other element
 * on to it. Qt asks sizeFromContents for the room an item needs and later calls drawControl to
 * fill it. Both split the text at the tab and use the item's own font, so the margins in one must
 * match the offsets in the other. Nothing is stored between calls; pictures come from the shared
 * table by the command id in the action's data.
 */
#include "app/menus/MenuExStyle.h"

#include "app/menus/CFLMenuBitmap.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

constexpr QRgb kGreyPicture = 0xFF7F7F7Fu;
// A highlight that starts here leaves the 20-pixel picture frame, which covers offsets 2 to 21,
// untouched.
constexpr int kPictureColumn = 22;
// A menu widens every owner-drawn item by its check-mark column, which the
// drawing's 20-pixel right margin leaves room for.
constexpr int kCheckMarkColumn = 15;

struct ItemText {
    QString label;
    QString accelerator;
};

// Only the first tab splits; a text without one is all label.
ItemText SplitAtTab(const QString& text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {text, {}};
    return {text.left(tab), text.mid(tab + 1)};
}

const CFLBitmap* PictureOf(const QStyleOptionMenuItem& item, const QWidget* widget)
{
    const auto* menu = qobject_cast<const QMenu*>(widget);
    const CFLMenuBitmap* table = CFLMenuBitmap::Instance();
    if (!menu || !table)
        return nullptr;
    // The style option does not carry the action, so it is found by position, through the centre
    // of the item's rectangle.
    const QAction* action = menu->actionAt(item.rect.center());
    return action ? table->FindBitmap(action->data().toInt()) : nullptr;
}

// A 1-pixel frame, the first colour along the top and left edges.
void DrawFrame(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    // The bottom and right strips are painted last, so the second colour owns the top-right and
    // bottom-left corners.
    painter.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

QColor Inverted(const QColor& c) { return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()); }

}  // namespace

QSize MenuExStyle::MeasureItem(const QString& text, bool separator, const QFontMetrics& metrics)
{
    // The height of 8 leaves room for the two lines that drawControl puts at offsets 4 and 5.
    if (separator)
        return {26, 8};
    const ItemText parts = SplitAtTab(text);
    const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic;
    const QRect label = metrics.boundingRect(QRect(), flags, parts.label);
    // QRect's right and bottom are the last pixels inside, hence the 1 added to each.
    int width = label.right() + 1;
    int height = label.bottom() + 1;
    if (!parts.accelerator.isEmpty()) {
        const QRect accelerator = metrics.boundingRect(QRect(), flags, parts.accelerator);
        // 16 pixels keep the accelerator clear of the label.
        width += accelerator.right() + 1 + 16;
        height = std::max(height, accelerator.bottom() + 1);
    }
    // With a label 60 wide and an accelerator 40 wide, both starting at 0, the width is 60 + 40 +
    // 16 + 40 = 156. A text 13 high gives 15, which is raised to 19.
    return {width - label.left() + 40, std::max(height + 2 - label.top(), 19)};
}

QSize MenuExStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
    const QSize measured = MeasureItem(item->text, separator, QFontMetrics(item->font));
    // The 156 of that example becomes 171. Drawing takes 44 for its margins, which leaves 127 for
    // the 116 that the texts need; without the extra 15 it would leave 112.
    return separator ? measured : measured + QSize(kCheckMarkColumn, 0);
}

void MenuExStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QPalette& palette = item->palette;
    const QColor menuText = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor greyText = palette.color(QPalette::Disabled, QPalette::WindowText);
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const QRect r = item->rect;
    // Each way out below must restore the painter, or the font and pen set here would carry over
    // to the next item.
    painter->save();
    painter->fillRect(r, palette.color(QPalette::Window));

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        const int y = r.top() + 4;
        painter->fillRect(QRect(QPoint(r.left() + 4, y), QPoint(r.right() - 3, y)), shadow);
        painter->fillRect(QRect(QPoint(r.left() + 4, y + 1), QPoint(r.right() - 3, y + 1)), light);
        painter->restore();
        return;
    }

    const bool disabled = !(item->state & State_Enabled);
    const bool selected = (item->state & State_Selected) != 0;
    const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
    const CFLBitmap* picture = PictureOf(*item, widget);

    QColor text = disabled ? greyText : menuText;
    if (selected) {
        // With a picture or a check mark the highlight begins to the right of the picture column,
        // otherwise 2 pixels from the edge.
        const int left = r.left() + (picture || checked ? kPictureColumn : 2);
        painter->fillRect(QRect(QPoint(left, r.top()), QPoint(r.right() - 2, r.bottom())),
                          palette.color(QPalette::Highlight));
        if (!disabled)
            text = Inverted(menuText);
    }

    if (picture) {
        const QRect frame(r.left() + 2, r.top(), 20, 19);
        const QPoint at(r.left() + 4, r.top() + 2);
        // Dark top and left edges make a checked picture look pressed in, and light ones make a
        // selected picture look raised. Checked wins when both apply.
        if (checked)
            DrawFrame(*painter, frame, shadow, light);
        else if (selected && !disabled)
            DrawFrame(*painter, frame, light, shadow);
        // A disabled item that is checked keeps its picture in colour.
        if (disabled && !checked)
            picture->DrawShape(*painter, at.x(), at.y(), QColor::fromRgb(kGreyPicture));
        else
            picture->DrawTransparent(*painter, at.x(), at.y());
    }

    const ItemText parts = SplitAtTab(item->text);
    const QRect textRect(QPoint(r.left() + 24, r.top()), QPoint(r.right() - 20, r.bottom()));
    const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::AlignVCenter;
    painter->setFont(item->font);
    const auto drawText = [&](const QRect& where, const QColor& colour) {
        painter->setPen(colour);
        painter->drawText(where, flags | Qt::AlignLeft, parts.label);
        if (!parts.accelerator.isEmpty())
            painter->drawText(where, flags | Qt::AlignRight, parts.accelerator);
    };
    // The light copy, one pixel right and down, must be drawn first so that the real text lies
    // over it. A selected item gets none.
    if (disabled && !selected)
        drawText(textRect.translated(1, 1), palette.color(QPalette::Light));
    drawText(textRect, text);
    painter->restore();
}
