#pragma once

#include "platform/ProgressSink.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The plain progress window of long operations: a message line above a bar.
// Modeless; its owner drives it and lets it repaint between steps.
class CFLDlgSaveProgress : public QDialog, public platform::ProgressSink {
    Q_OBJECT

public:
    explicit CFLDlgSaveProgress(QWidget* parent = nullptr);
    ~CFLDlgSaveProgress() override;

    void SetRange(int range) override;
    void SetPosition(int position) override;
    void SetText(const std::string& text) override;
    void Pump() override;

    QProgressBar* ProgressBar() const { return bar_; }
    QString Text() const;

private:
    QLabel* message_;
    QProgressBar* bar_;
};
