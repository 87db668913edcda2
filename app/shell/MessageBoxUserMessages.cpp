/*
 * Both boxes hold the caller in a nested event loop until the user closes them, and each looks up
 * its parent anew.
 */
#include "app/shell/MessageBoxUserMessages.h"

#include "app/shell/MessageBoxParent.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxUserMessages::ShowWarningBox(const QString& text)
{
    QMessageBox::warning(MessageBoxParent(), QApplication::applicationName(), text);
}

void MessageBoxUserMessages::ShowPlainBox(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, MessageBoxParent());
    box.exec();
}
