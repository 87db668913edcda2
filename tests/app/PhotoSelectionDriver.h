#pragma once

// Driving the photo selection window as the user does: finding it once the
// File menu has opened it, and answering its photo file dialog.

#include "library/selection/CFLFrmPhotoSelection.h"
#include "widgets/CFLDlgFileSelection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace apptest {

inline CFLFrmPhotoSelection* OpenPhotoSelectionWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<CFLFrmPhotoSelection*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

inline QPushButton* DialogButton(const QWidget& dialog, const char* text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QString::fromUtf8(text))
            return button;
    return nullptr;
}

// Answers the next photo file dialog: every file of the folder, copied.
inline void CopyEveryFileOf(const QString& folder, int count)
{
    QTimer::singleShot(0, [folder, count] {
        auto* dialog = qobject_cast<CFLDlgFileSelection*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "no file dialog";
        dialog->setDirectory(folder);
        QAbstractItemView* files = nullptr;
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
            if (view->isVisible() && (view->objectName() == "listView" || view->objectName() == "treeView"))
                files = view;
        ASSERT_TRUE(files);
        ASSERT_TRUE(QTest::qWaitFor([&] { return files->model()->rowCount(files->rootIndex()) == count; }, 10000));
        DialogButton(*dialog, "&Alles selecteren")->click();
        DialogButton(*dialog, "&Kopiëren")->click();
    });
}

}  // namespace apptest
