/*
 * Shows one name field above OK and Cancel and hands the text out only after a successful OK, so
 * after a Cancel the name is still the one the dialog opened with.
 */
#include "widgets/CFLDlgFolderName.h"

#include "widgets/NameLimits.h"
#include "widgets/OkCancelButtons.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CFLDlgFolderName::CFLDlgFolderName(QWidget* parent, const QString& initialName)
    : QDialog(parent), name_(initialName), nameEdit_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Mapnaam"));
    nameEdit_->setMaxLength(kMaxNameLength);
    nameEdit_->setText(initialName);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Naam van map:"), nameEdit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new OkCancelButtons(this));
}

void CFLDlgFolderName::accept()
{
    const QString name = nameEdit_->text();
    // Returning before the base accept keeps the dialog open.
    if (name.isEmpty())
        return;
    name_ = name;
    QDialog::accept();
}
