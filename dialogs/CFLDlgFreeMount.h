#pragma once

#include "model/records/BgInfo.h"
#include "model/records/CFLPaperInfo.h"
#include "model/records/JobPaperInfo.h"

#include <QDialog>

#include <functional>
#include <string>

class BackgroundChoiceGroup;
class CFLDlgUserDefined;
class QComboBox;
class QPushButton;
class QRadioButton;
class QWidget;

// The second step of a new free-layout job: single pages or spreads, a paper
// of the catalogue or of the user's own sizes, the orientation, the page
// count and an optional design background. The caller runs it with exec()
// and, after QDialog::Accepted, reads the answers below.
class CFLDlgFreeMount : public QDialog {
    Q_OBJECT

public:
    // Runs the user paper sizes dialog (exec() unless replaced); answers its
    // result.
    using UserPaperDialogRunner = std::function<int(CFLDlgUserDefined& dialog)>;

    // Opens the user paper sizes dialog at once when there is no paper at all.
    explicit CFLDlgFreeMount(QWidget* parent);
    ~CFLDlgFreeMount() override;

    // The chosen paper oriented and, for spreads, doubled in width, in page
    // units; 1, or 0 for a null `out`. Set by OK.
    int GetPaperInfo(JobPaperInfo* out) const;
    // Pages to make; for spreads the number of spreads.
    int GetPageCount() const { return pageCount_; }
    // kBgNone when the background box is off, else the colour or the image
    // with its placement.
    void GetBackgroundInfo(BgInfo* out) const;

    // The chosen entry of the paper list: standard papers first (catalogue
    // order), then the user's papers; -1 on the "user-defined" entry.
    int GetPaperIndex() const;
    // kPaperLandscape or kPaperPortrait.
    int GetOrientation() const;
    // kViewSinglePage or kViewDoublePage.
    int GetViewStyle() const { return doubleView_ ? kViewDoublePage : kViewSinglePage; }

    // The settings key whose LastFolder the Browse button starts in.
    static std::string LastFolderKey();
    // For every page set-up from now on; an empty runner restores exec().
    static void SetUserPaperDialogRunner(UserPaperDialogRunner runner);

    // OK.
    void accept() override;

private:
    void BuildLayout();
    void FillPapers();
    // The paper of the chosen entry; none on the "user-defined" entry.
    const CFLPaperInfo* ChosenPaper() const;
    void OnPaperChange();
    // The user paper sizes dialog; after Close the list is rebuilt with the
    // paper chosen there selected, after Cancel the first entry is.
    void DefineUserPapers();
    void FillPageCounts();
    void ReadPageCount();
    void SetDoubleView(bool doubleView);
    void UpdatePreview();

    bool doubleView_ = false;
    int pageCount_ = 0;
    CFLPaperInfo paper_;  // the chosen paper as the job gets it, set by OK

    QRadioButton* singleButton_ = nullptr;
    QRadioButton* doubleButton_ = nullptr;
    QComboBox* paperBox_ = nullptr;
    QRadioButton* landscapeButton_ = nullptr;
    QRadioButton* portraitButton_ = nullptr;
    QWidget* preview_ = nullptr;
    QComboBox* pagesBox_ = nullptr;
    BackgroundChoiceGroup* background_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
