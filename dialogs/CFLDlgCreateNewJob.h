#pragma once

#include "model/records/JobPaperInfo.h"

#include <QDialog>
#include <QString>

#include <string>

class CFLWinJobMgr;
class JobOwnerWindow;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The first step of the New job command: a name, the folder the job folder
// goes into, and the paper, orientation and page count of a free-layout job.
// OK checks the name and the folder, asks before an existing job of that name
// is replaced, and makes the job through the job manager; the dialog then
// ends with OK whether or not the job could be made, and the caller reads
// IsCreated.
class CFLDlgCreateNewJob : public QDialog {
    Q_OBJECT

public:
    // Without job manager OK does nothing.
    CFLDlgCreateNewJob(QWidget* parent, CFLWinJobMgr* jobMgr, JobOwnerWindow* owner);
    ~CFLDlgCreateNewJob() override;

    // The kind of job made: always 0, a free-layout job.
    int GetJobType() const { return 0; }
    // A job was made and is open.
    bool IsCreated() const { return created_; }

    QString GetJobName() const;
    void SetJobName(const QString& name);
    QString GetFolder() const;
    void SetFolder(const QString& folder);
    // Selects a standard paper by its name; false when there is none of that
    // name.
    bool SelectPaper(const QString& name);
    void SetPortrait(bool portrait);
    // Kept within 1 and the paper's page limit.
    void SetPageCount(int count);
    int GetPageCount() const;
    // 30, 16 or 2 pages by the paper's area.
    int GetPageLimit() const;
    // The paper the job would be made with; false without a paper.
    bool GetPaperInfo(JobPaperInfo* out) const;

    // The OK button.
    void accept() override;

    // The settings key whose LastFolder the dialog starts in.
    static std::string LastFolderKey();

private:
    void BuildLayout();
    void FillPapers();
    void BrowseFolder();
    void UpdatePageLimit();
    // Shows the message, then puts the focus into the folder edit, with its
    // text selected unless `selectText` is false.
    void RefuseFolder(int stringId, bool selectText);
    void FocusName();
    bool CheckFolder(const std::string& folder);
    bool CreateFreeLayoutJob(const std::string& folder, const std::string& name);

    CFLWinJobMgr* jobMgr_;
    JobOwnerWindow* owner_;
    bool created_ = false;

    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* folderEdit_ = nullptr;
    QComboBox* paperBox_ = nullptr;
    QRadioButton* portraitButton_ = nullptr;
    QRadioButton* landscapeButton_ = nullptr;
    QSpinBox* pagesBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
