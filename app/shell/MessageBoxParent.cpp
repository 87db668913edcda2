/*
 * Prefers the modal widget, so a box opened from a dialog stacks over that dialog.
 */
#include "app/shell/MessageBoxParent.h"

#include <QApplication>
#include <QWidget>

QWidget* MessageBoxParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}
