#pragma once

#include <QDialog>
#include <QString>

class CFLFolderTreeDB;
class QLineEdit;
class QPushButton;

// Asks for the name of a photo group (dialog 199, "Groepsnaam"), to add a
// group or rename one. The name is trimmed before it is checked, so a name
// of spaces only is never accepted and a name that differs from an existing
// group's only by surrounding spaces is refused as a duplicate.
class CFLDlgGroupName : public QDialog {
    Q_OBJECT
public:
    // Without image database no duplicate check is made.
    CFLDlgGroupName(QWidget* parent, CFLFolderTreeDB* imageDb);

    // The name the edit box opens with.
    void SetName(const QString& name);
    // After OK: the trimmed name.
    const QString& GetName() const { return name_; }

    void accept() override;

private:
    void UpdateOk();

    CFLFolderTreeDB* imageDb_;
    QString name_;
    QLineEdit* nameEdit_;
    QPushButton* okButton_;
};
