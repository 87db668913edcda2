#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// The start dialog: the start picture with the version, three ways to go on
// (make a new job, select a job, or just close) and whether to show the
// dialog at the next start. One of the buttons ends it accepted with the
// answer recorded and the choice of the check box stored; closing it any
// other way rejects it and stores nothing.
class CFLDlgSplash : public QDialog {
    Q_OBJECT

public:
    static constexpr int kAnswerNewJob = 0;
    static constexpr int kAnswerSelectJob = 1;
    static constexpr int kAnswerClose = 2;

    explicit CFLDlgSplash(QWidget* parent = nullptr);
    ~CFLDlgSplash() override;

    // Set by the buttons only; kAnswerClose until one is pressed.
    int GetAnswer() const { return answer_; }

    QPushButton* GetNewJobButton() const { return newJobButton_; }
    QPushButton* GetSelectJobButton() const { return selectJobButton_; }
    QPushButton* GetCloseButton() const { return closeButton_; }
    QCheckBox* GetShowNextTimeBox() const { return showNextTime_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Choose(int answer);

    int answer_ = kAnswerClose;
    QPushButton* newJobButton_ = nullptr;
    QPushButton* selectJobButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QCheckBox* showNextTime_ = nullptr;
};
