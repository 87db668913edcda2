/*
 * Binds two buttons to a dialog through their roles: AcceptRole leads to accepted() and RejectRole
 * to rejected(), whatever the labels say.
 */
#include "widgets/OkCancelButtons.h"

#include <QDialog>
#include <QPushButton>

OkCancelButtons::OkCancelButtons(QDialog* dialog)
    : QDialogButtonBox(dialog), ok_(addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole))
{
    addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    connect(this, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(this, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}
