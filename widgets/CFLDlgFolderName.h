#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// Asks for a folder name (dialog 137, "Mapnaam"). OK with an empty name
// keeps the dialog open without a message.
class CFLDlgFolderName : public QDialog {
    Q_OBJECT
public:
    CFLDlgFolderName(QWidget* parent, const QString& initialName);

    // The name accepted by OK.
    const QString& GetName() const { return name_; }

    void accept() override;

private:
    QString name_;
    QLineEdit* nameEdit_;
};
