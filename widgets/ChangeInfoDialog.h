#pragma once

#include <QDialog>
#include <QString>

#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What the job and template information dialogs share: the name, customer
// name and comment, the checks at OK and the name check on every change of
// the name, which each dialog makes in its own way. The owner fills the
// texts before exec() and reads them back after OK; the dialog writes
// nothing itself.
class ChangeInfoDialog : public QDialog {
    Q_OBJECT
public:
    // The folder that holds the job or template folder.
    void SetFolder(const std::string& folder) { folder_ = folder; }
    // The name the dialog opens with; the name check measures typing
    // against it.
    void SetName(const QString& name);
    void SetCustomerName(const QString& customerName);
    void SetComment(const QString& comment);

    // The texts accepted by OK.
    const QString& GetName() const { return name_; }
    const QString& GetCustomerName() const { return customerName_; }
    const QString& GetComment() const { return comment_; }

    void accept() override;

protected:
    // `captionId` 0 keeps `caption`.
    ChangeInfoDialog(int captionId, const QString& caption, QWidget* parent);

    // Enables or disables OK for the name typed.
    virtual void CheckTypedName(const QString& typed) = 0;

    // The folder joined with the typed name and the extension; false when
    // that cannot be formed (an empty part).
    bool TypedPath(const QString& typed, const char* extension, std::string* out) const;
    const QString& OpenedName() const { return openedName_; }
    QPushButton* OkButton() const { return okButton_; }
    QPlainTextEdit* CommentEdit() const { return commentEdit_; }

private:
    std::string folder_;
    QString openedName_;
    QString name_;
    QString customerName_;
    QString comment_;
    QLineEdit* nameEdit_;
    QLineEdit* customerEdit_;
    QPlainTextEdit* commentEdit_;
    QPushButton* okButton_;
};
