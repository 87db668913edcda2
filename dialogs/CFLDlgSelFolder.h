#pragma once

#include <QDialog>

#include <string>

class CFLFolderTreeCtrl;
class QLabel;
class QPushButton;

// Lets the user pick a folder in the folder tree (dialog 174). It opens on
// the nearest existing folder of the path given. OK is enabled only while a
// folder is selected, so no caller takes an empty folder for a choice.
class CFLDlgSelFolder : public QDialog {
    Q_OBJECT
public:
    CFLDlgSelFolder(QWidget* parent, const std::string& initialPath = {});

    // The folder chosen by OK; empty when none was.
    const std::string& GetSelectedPath() const { return path_; }

    void accept() override;

private:
    void OnSelectionChange();
    std::string SelectedFolder() const;

    std::string path_;
    CFLFolderTreeCtrl* tree_;
    QLabel* selectedLabel_;
    QPushButton* okButton_;
};
