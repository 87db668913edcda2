#pragma once

#include <QDialog>

struct BgInfo;
class BackgroundChoiceGroup;
struct JobPaperInfo;
class QComboBox;
class QPushButton;

// "Pagina toevoegen": how many pages (spreads for a double-page job) to add
// and with which design background. Only the counts that keep the job within
// its paper's page limit are offered; with none left OK stays disabled.
class CFLDlgAddPages : public QDialog {
    Q_OBJECT

public:
    // The open job's paper and page count; without paper nothing is offered.
    CFLDlgAddPages(QWidget* parent, const JobPaperInfo* paper, int existingPages);
    ~CFLDlgAddPages() override;

    // Pages to add, or spreads for a double-page job; 0 when none is offered.
    int GetPageCount() const;
    void GetBackgroundInfo(BgInfo* out) const;
    BackgroundChoiceGroup* Background() const { return background_; }

    void accept() override;

private:
    void UpdateOk();

    bool doubleView_ = false;
    QComboBox* pageCountCombo_ = nullptr;
    BackgroundChoiceGroup* background_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
