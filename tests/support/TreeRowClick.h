#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

// A point on the item's row where the user sees it, after scrolling the row
// into view as the user would: down to it, and right to where its text
// starts. A folder deep in the disk's tree, or one whose parent has siblings
// with long names, lies right of or below a narrow tree, where the centre of
// its row is outside the viewport and a click there reaches nothing.
inline QPoint ShownRowPoint(QTreeWidget* tree, QTreeWidgetItem* item)
{
    tree->scrollToItem(item);
    QCoreApplication::sendPostedEvents();
    QScrollBar* across = tree->horizontalScrollBar();
    across->setValue(across->value() + tree->visualItemRect(item).left());
    QCoreApplication::sendPostedEvents();
    const QRect shown = tree->visualItemRect(item).intersected(tree->viewport()->rect());
    return {shown.left() + std::min(8, shown.width() / 2), shown.center().y()};
}

// Clicks the item's row as the user would.
inline void ClickTreeRow(QTreeWidget* tree, QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(tree->viewport(), button, Qt::NoModifier, ShownRowPoint(tree, item));
}
