#pragma once

#include <QDialog>

struct BgInfo;
class BackgroundChoiceGroup;
class CFLJobController;
class QPushButton;
class QRadioButton;

// "Achtergrondwijziging": a new design background for the current page or
// for all pages. OK with the background box off ends as Cancel does, so
// nothing changes.
class CFLDlgChangeBackground : public QDialog {
    Q_OBJECT

public:
    CFLDlgChangeBackground(QWidget* parent, CFLJobController* controller);
    ~CFLDlgChangeBackground() override;

    bool IsAllPages() const;
    // False for NULL.
    bool GetBackgroundInfo(BgInfo* out) const;
    BackgroundChoiceGroup* Background() const { return background_; }

    void accept() override;

private:
    CFLJobController* controller_;
    QRadioButton* currentRadio_ = nullptr;
    QRadioButton* allRadio_ = nullptr;
    BackgroundChoiceGroup* background_ = nullptr;
};
