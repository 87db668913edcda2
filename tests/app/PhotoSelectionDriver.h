#pragma once

// Driving the photo selection window as the user does: finding it once the
// File menu has opened it, and answering its photo file dialog.

#include "library/selection/CFLFrmPhotoSelection.h"
#include "library/selection/CFLVwPhotoSelectionGroup.h"
#include "library/selection/GroupCommandState.h"
#include "widgets/CFLDlgFileSelection.h"
#include "widgets/CFLDlgGroupName.h"
#include "widgets/FLCtrlButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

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

// Opens the photo selection window with `open` (the File menu's command),
// works in it with `inWindow` and closes it unless `inWindow` did.
inline void InPhotoSelectionWindow(const std::function<bool()>& open,
                                   const std::function<void(CFLFrmPhotoSelection&)>& inWindow)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        CFLFrmPhotoSelection* window = OpenPhotoSelectionWindow();
        if (!window) {
            ADD_FAILURE() << "no photo selection window";
            return;
        }
        ran = true;
        inWindow(*window);
        if (window->isVisible())
            window->close();
    });
    ASSERT_TRUE(open());
    ASSERT_TRUE(ran);
}

// The photo file dialog's shown view of the files once it lists `count`
// entries of `folder`; the folder is read in the background.
inline QAbstractItemView* ShowFolder(CFLDlgFileSelection& dialog, const QString& folder, int count)
{
    dialog.setDirectory(folder);
    QAbstractItemView* files = nullptr;
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
        if (view->isVisible() && (view->objectName() == "listView" || view->objectName() == "treeView"))
            files = view;
    if (!files || !QTest::qWaitFor([&] { return files->model()->rowCount(files->rootIndex()) == count; }, 10000))
        return nullptr;
    return files;
}

// "Groep toevoegen" in the open window, the group named `name`.
inline void AddGroupNamed(CFLFrmPhotoSelection& window, const QString& name)
{
    QTimer::singleShot(0, [name] {
        auto* dialog = qobject_cast<CFLDlgGroupName*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "no group-name dialog";
        dialog->findChild<QLineEdit*>()->setText(name);
        dialog->accept();
    });
    QTest::mouseClick(window.GroupView()->Button(kAddGroupButton), Qt::LeftButton);
}

// Answers the next photo file dialog with `answer`.
inline void AnswerPhotoFileDialog(const std::function<void(CFLDlgFileSelection&)>& answer)
{
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<CFLDlgFileSelection*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "no file dialog";
        answer(*dialog);
    });
}

// Answers the next photo file dialog: every file of the folder, copied.
inline void CopyEveryFileOf(const QString& folder, int count)
{
    AnswerPhotoFileDialog([folder, count](CFLDlgFileSelection& dialog) {
        ASSERT_TRUE(ShowFolder(dialog, folder, count));
        DialogButton(dialog, "&Alles selecteren")->click();
        DialogButton(dialog, "&Kopiëren")->click();
    });
}

}  // namespace apptest
