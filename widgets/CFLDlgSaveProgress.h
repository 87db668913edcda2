#pragma once

#include "platform/ProgressSink.h"

#include <QDialog>

#include <functional>

class QBoxLayout;
class QLabel;
class QProgressBar;

// The plain progress window of long operations: a message line above a bar.
// Long work runs on a worker through RunOnWorker while the window's own loop
// runs here and takes the work's reports as queued calls; work that must
// stay on this thread (printing) yields to the window's loop between its
// steps through Pump. Shown, it is application-modal, so that while the
// owner works only this window takes input (the property palettes are
// windows of their own and would otherwise still change the page). It has
// no close button, and Escape does nothing.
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
    // Runs the window's loop until the events waiting now are handled.
    void Pump() override;

    // Runs `work` on a worker thread and this window's loop here until it
    // ends; answers what the work answered. The work has the job to itself
    // (see WorkerHandOff): meanwhile the user's input reaches this window
    // only. The work reports to the sink it is given, which hands each
    // report to this window as a queued call and never pumps. An exception
    // from the work is thrown again here.
    int RunOnWorker(const std::function<int(platform::ProgressSink&)>& work);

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
