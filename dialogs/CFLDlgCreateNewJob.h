#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

class CFLDlgFreeMount;
class CFLJobController;
class CFLWinJobMgr;
class JobOwnerWindow;
class NewJobPanes;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct TemplateChoice;

// The first step of the New job command (dialog 132): the kind of job, its
// name and the folder the job folder goes into. OK checks them, runs the
// kind's next step (the free-layout page set-up, the set-template selection
// or, for CD and movie work, the photo selection) and makes the job; the
// dialog ends with OK once that step went through, whether or not the job
// could be made, and the caller reads GetJobType and IsCreated.
//
// An existing job of the same name is only moved aside while the new one is
// made: it is removed once the new job exists, and put back when it could
// not be made.
class CFLDlgCreateNewJob : public QDialog {
    Q_OBJECT

public:
    static constexpr int kJobFreeLayout = 0;
    static constexpr int kJobSetTemplate = 1;
    static constexpr int kJobCdOrMovie = 2;

    // Runs the page set-up (exec() unless replaced); true after its OK.
    using PageSetupRunner = std::function<bool(CFLDlgFreeMount& setup)>;

    // The job is made for `controller`, which opens it. Without job manager
    // OK does nothing; without panes they are left as they are.
    CFLDlgCreateNewJob(QWidget* parent, CFLJobController& controller, CFLWinJobMgr* jobMgr, JobOwnerWindow* owner,
                       NewJobPanes* panes = nullptr);
    ~CFLDlgCreateNewJob() override;

    int GetJobType() const { return jobType_; }
    // Chooses a kind as its radio button does; a kind not offered is not
    // chosen.
    void SetJobType(int type);
    bool IsJobTypeOffered(int type) const;
    // A job was made and is open.
    bool IsCreated() const { return created_; }

    QString GetJobName() const;
    void SetJobName(const QString& name);
    QString GetFolder() const;
    void SetFolder(const QString& folder);
    const QString& GetCustomerName() const { return customerName_; }
    const QString& GetComment() const { return comment_; }
    // The text describing the chosen kind.
    QString GetDescription() const;

    // Tests answer the page set-up in place of the user.
    void SetPageSetupRunner(PageSetupRunner runner) { runPageSetup_ = std::move(runner); }

    // The OK button.
    void accept() override;

    // The settings key whose LastFolder the dialog starts in.
    static std::string LastFolderKey();

private:
    void BuildLayout();
    void ChooseJobType(int type);
    void EditInfo();
    void BrowseFolder();
    // Shows the message, then puts the focus into the folder edit, with its
    // text selected unless `selectText` is false.
    void RefuseFolder(int stringId, bool selectText);
    void FocusName();
    bool CheckFolder(const std::string& folder);
    // The kinds' next steps; true when the dialog ends.
    bool RunFreeLayout(const std::string& folder, const std::string& name, bool replacing);
    bool RunSetTemplate(const std::string& folder, const std::string& name, bool replacing);
    bool RunCdOrMovie(const std::string& folder);
    // Makes the job in place of any existing one of that name; false, the
    // user told, when that job cannot be moved aside.
    bool MakeReplacing(const std::string& jobFolder, bool replacing, const std::function<int()>& make);
    // Ends with OK after a step went through.
    void Finish(const std::string& folder);

    CFLJobController& controller_;
    CFLWinJobMgr* jobMgr_;
    JobOwnerWindow* owner_;
    NewJobPanes* panes_;
    PageSetupRunner runPageSetup_;
    int jobType_ = kJobFreeLayout;
    bool created_ = false;
    QString customerName_;
    QString comment_;

    QRadioButton* kindButtons_[3] = {};
    QLabel* description_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* folderEdit_ = nullptr;
    QPushButton* infoButton_ = nullptr;
    QPushButton* browseButton_ = nullptr;
};
