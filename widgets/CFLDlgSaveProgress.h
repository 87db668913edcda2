#pragma once

#include "platform/ProgressSink.h"

#include <QDialog>

class QBoxLayout;
class QLabel;
class QProgressBar;

// The plain progress window of long operations: a message line above a bar.
// It runs no loop of its own: its owner shows it, drives it and lets it
// repaint between steps through Pump. Shown, it is application-modal, so
// that while the owner works only this window takes input (the property
// palettes are windows of their own and would otherwise still change the
// page). It has no close button, and Escape does nothing.
class CFLDlgSaveProgress : public QDialog, public platform::ProgressSink {
    Q_OBJECT

public:
    // `parent` is the window it is centred over and kept above; it is not
    // the Qt parent, as disabling the main window would disable this one
    // too. The owner deletes the window.
    explicit CFLDlgSaveProgress(QWidget* parent = nullptr);
    ~CFLDlgSaveProgress() override;

    // Makes the window, centred over its parent (the screen without one),
    // and shows it when `show` is set. True when the window exists.
    bool CreateModeless(bool show);

    // 0 changes nothing; any other range also puts the bar back to 0.
    void SetRange(int range) override;
    // The bar and the message repaint at once.
    void SetPosition(int position) override;
    void SetText(const std::string& text) override;
    void Pump() override;

    QProgressBar* ProgressBar() const { return bar_; }
    QString Text() const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    QBoxLayout* Layout() const { return layout_; }

private:
    void CentreOverParent();

    QWidget* parent_;
    QLabel* message_;
    QProgressBar* bar_;
    QBoxLayout* layout_;
};
