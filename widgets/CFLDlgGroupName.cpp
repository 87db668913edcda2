/*
 * Asks for a name and closes on OK only when the trimmed text is not empty and not yet taken.
 * Edits switch the OK button through UpdateOk, while the database is asked only in accept, once
 * per OK and not at every keystroke.
 */
#include "widgets/CFLDlgGroupName.h"

#include "common/UserMessages.h"
#include "library/database/CFLFolderTreeDB.h"
#include "widgets/NameLimits.h"
#include "widgets/OkCancelButtons.h"
#include "widgets/WidgetStringIds.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CFLDlgGroupName::CFLDlgGroupName(QWidget* parent, CFLFolderTreeDB* imageDb)
    : QDialog(parent), imageDb_(imageDb), nameEdit_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Groepsnaam"));
    nameEdit_->setMaxLength(kMaxNameLength);
    auto* buttons = new OkCancelButtons(this);
    okButton_ = buttons->Ok();
    connect(nameEdit_, &QLineEdit::textChanged, this, &CFLDlgGroupName::UpdateOk);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Groeps&naam:"), nameEdit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // No textChanged has come yet, so this call disables OK for the empty field.
    UpdateOk();
}

void CFLDlgGroupName::SetName(const QString& name)
{
    nameEdit_->setText(name);
    UpdateOk();
}

void CFLDlgGroupName::UpdateOk()
{
    // Three spaces count as 0 and keep OK disabled; " ab " counts as 2.
    const qsizetype length = nameEdit_->text().trimmed().size();
    okButton_->setEnabled(length >= 1 && length <= kMaxNameLength);
}

void CFLDlgGroupName::accept()
{
    // The edit box holds at most 32 characters, a preset name included.
    const QString trimmed = nameEdit_->text().trimmed();
    if (trimmed.isEmpty())
        return;
    if (imageDb_ && imageDb_->GroupNameExists(trimmed.toStdString())) {
        UserMessages::ShowWarning(kStringGroupExists, nullptr);
        // The dialog stays open with the typed text.
        return;
    }
    name_ = trimmed;
    QDialog::accept();
}
