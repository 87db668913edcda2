#pragma once

#include "widgets/ExtendedFileDialog.h"

#include <functional>
#include <string>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

// Save as: where the open job goes under a new name, with its customer name
// and comment. The choice is tested before the dialog closes; a refusal
// shows its message and keeps the dialog open. After OK the caller reads the
// job folder's path (ending in ".JOB"), the name and the texts.
class CFLDlgSaveAsJob : public ExtendedFileDialog {
    Q_OBJECT
public:
    // Whether a file can be made in the folder.
    using FolderProbe = std::function<bool(const QString& folder)>;

    // `initialPath` is the job's current folder path or the folder to open
    // in; `fileName` the name shown.
    CFLDlgSaveAsJob(const std::string& initialPath, const QString& fileName, const QString& customerName,
                    const QString& comment, QWidget* parent = nullptr);

    const std::string& GetPathName() const { return path_; }
    const QString& GetJobName() const { return jobName_; }
    const QString& GetCustomerName() const { return customerName_; }
    const QString& GetComment() const { return comment_; }

    // The path, and the folder the dialog shows: its parent when the path
    // is a stored folder of the dialog's kind, else the path itself.
    void SetPathName(const std::string& path);
    void SetJobName(const QString& name) { jobName_ = name; }
    void SetCustomerName(const QString& customerName);
    void SetComment(const QString& comment);

    // Whether a file can be made in the folder the dialog shows.
    bool CanWriteFolder() const;
    // Replaces the probe of CanWriteFolder (the tests run as root, who may
    // write anywhere).
    void SetFolderProbe(FolderProbe probe) { probe_ = std::move(probe); }

    // Ends with OK only when OnFileNameOK lets it: Qt's own checks (folder
    // navigation, the overwrite question) never run.
    void accept() override;

protected:
    // Ids of the messages a save refuses with, and the extension it adds.
    struct Refusals {
        const char* extension;
        int nameTooLong;
        int insideStoredFolder;
        int exists;
    };

    CFLDlgSaveAsJob(const QString& infoTitle, const std::string& initialPath, const QString& fileName,
                    const QString& customerName, const QString& comment, QWidget* parent);

    // Ends in ".JOB", case ignored.
    virtual bool IsContainerPath(const std::string& path) const;
    // 0 lets the dialog close; 1 keeps it open.
    virtual int OnFileNameOK();

    // Reads the texts and tests the chosen name against the rules; 0 or 1
    // as OnFileNameOK.
    int CheckChoice(const Refusals& refusals);
    // The rows of the program's controls, for a dialog that adds some.
    QVBoxLayout* ChildRows() const { return childRows_; }

private:
    std::string path_;
    QString jobName_;
    QString customerName_;
    QString comment_;
    FolderProbe probe_;
    QVBoxLayout* childRows_;
    QLineEdit* customerEdit_;
    QPlainTextEdit* commentEdit_;
};
