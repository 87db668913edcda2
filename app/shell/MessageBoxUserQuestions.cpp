/*
 * Turns each set of buttons into a modal Qt box and the button pressed into kOk, kCancel, kYes or
 * kNo; the string id plays no part here.
 */
#include "app/shell/MessageBoxUserQuestions.h"

#include "app/shell/MessageBoxParent.h"

#include <QApplication>
#include <QMessageBox>

int MessageBoxUserQuestions::Ask(int, const QString& text, Buttons buttons)
{
    if (buttons == Buttons::CautiousOkCancel) {
        QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text,
                        QMessageBox::Ok | QMessageBox::Cancel, MessageBoxParent());
        // Enter alone then cancels, while the other sets of buttons default to OK or Yes.
        box.setDefaultButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok ? kOk : kCancel;
    }
    if (buttons == Buttons::OkCancel) {
        const auto answer = QMessageBox::question(MessageBoxParent(), QApplication::applicationName(), text,
                                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
        return answer == QMessageBox::Ok ? kOk : kCancel;
    }
    if (buttons == Buttons::YesNo) {
        const auto answer = QMessageBox::question(MessageBoxParent(), QApplication::applicationName(), text,
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // Escape or closing the box counts as No, the only button there with a rejecting role.
        return answer == QMessageBox::Yes ? kYes : kNo;
    }
    const auto answer =
        QMessageBox::question(MessageBoxParent(), QApplication::applicationName(), text,
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return kYes;
    // Escape presses Cancel here, so whatever is neither Yes nor No ends as kCancel.
    return answer == QMessageBox::No ? kNo : kCancel;
}
