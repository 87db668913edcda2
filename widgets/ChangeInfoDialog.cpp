#include "widgets/ChangeInfoDialog.h"

#include "common/PathStrings.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "widgets/NameLimits.h"
#include "widgets/OkCancelButtons.h"
#include "widgets/WidgetStringIds.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

ChangeInfoDialog::ChangeInfoDialog(int captionId, const QString& caption, QWidget* parent)
    : QDialog(parent),
      nameEdit_(new QLineEdit(this)),
      customerEdit_(new QLineEdit(this)),
      commentEdit_(new QPlainTextEdit(this)),
      okButton_(nullptr)
{
    setWindowTitle(captionId != 0 ? LoadString(static_cast<unsigned>(captionId)) : caption);
    nameEdit_->setMaxLength(kMaxNameLength);
    customerEdit_->setMaxLength(kMaxNameLength);
    commentEdit_->setTabChangesFocus(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Naam:"), nameEdit_);
    form->addRow(QStringLiteral("N&aam klant:"), customerEdit_);
    form->addRow(QStringLiteral("&Opmerking:"), commentEdit_);

    auto* buttons = new OkCancelButtons(this);
    okButton_ = buttons->Ok();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(nameEdit_, &QLineEdit::textChanged, this, [this](const QString& typed) { CheckTypedName(typed); });
}

void ChangeInfoDialog::SetName(const QString& name)
{
    openedName_ = name;
    // A name the program gave may be longer than one the user types (a kept
    // album's says why it was kept): it is shown whole, never cut, so that
    // OK without an edit keeps it as it is.
    nameEdit_->setMaxLength(std::max(kMaxNameLength, static_cast<int>(name.size())));
    // The name the dialog opens with is no typing: OK stays as it is.
    const QSignalBlocker quiet(nameEdit_);
    nameEdit_->setText(name);
}

void ChangeInfoDialog::SetCustomerName(const QString& customerName)
{
    customerEdit_->setText(customerName);
}

void ChangeInfoDialog::SetComment(const QString& comment)
{
    commentEdit_->setPlainText(comment);
}

bool ChangeInfoDialog::TypedPath(const QString& typed, const char* extension, std::string* out) const
{
    std::string path;
    if (!CombinePathParts(path, folder_, typed.toStdString()))
        return false;
    *out = path + extension;
    return true;
}

void ChangeInfoDialog::accept()
{
    // The edits' length limits stop typing; the comment has none of its own.
    const QString comment = commentEdit_->toPlainText();
    if (comment.size() > kMaxCommentLength) {
        UserMessages::ShowWarning(kStringCommentTooLong, nullptr);
        commentEdit_->setFocus();
        return;
    }
    const QString name = nameEdit_->text();
    if (name.isEmpty()) {
        UserMessages::ShowWarning(kStringEnterName, nullptr);
        nameEdit_->setFocus();
        return;
    }
    if (!IsValidFileNameW(name.toStdU16String().c_str())) {
        UserMessages::ShowWarning(kStringInvalidCharacters, nullptr);
        nameEdit_->setFocus();
        return;
    }
    name_ = name;
    customerName_ = customerEdit_->text();
    comment_ = comment;
    QDialog::accept();
}
