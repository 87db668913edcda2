#pragma once

#include "ViewFixture.h"
#include "app/frame/CMainFrame.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "support/TreeRowClick.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

namespace apptest {

// The running editor with the clicks the palette tests make as the user
// would: on a tab, on a folder of a tree, on a cell of a list.
class PaletteFixture : public ViewFixture {
protected:
    CFLDlgWorkPalette* Palette() const { return Frame()->WorkPalette(); }

    void ClickTab(int tab)
    {
        QTabBar* bar = Palette()->GetTabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        ASSERT_EQ(Palette()->GetActiveTab(), tab);
        Settle();
    }

    static void ClickItem(CFLFolderTreeCtrl* tree, QTreeWidgetItem* item)
    {
        ClickTreeRow(tree, item);
    }

    // Opens the tree down to the folder and clicks it.
    static void ClickFolder(CFLFolderTreeCtrl* tree, const std::string& folder)
    {
        QTreeWidgetItem* item = tree->SelectPath(QString::fromStdString(folder));
        ASSERT_NE(item, nullptr) << folder;
        ClickItem(tree, item);
    }

    static QPoint Cell(CFLThumbsListCtrl* list, int row)
    {
        return list->visualRect(list->model()->index(row, 0)).center();
    }
};

}  // namespace apptest
