#pragma once

#include "app/CommandRouter.h"

#include <QMainWindow>

class CFolimoView;
class JobOwnerWindow;
class QCloseEvent;

// The editor's single top-level window: menus, status bar, the three bars
// with their panes, and the editing view as central widget. The rest of the
// program reaches the view and the panes through it.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The menu commands of the whole window; the view and the application
    // bind theirs here.
    CommandRouter& Commands() { return commands_; }

    CFolimoView* GetEditView() const { return editView_; }
    // The view registers itself when made and clears itself when destroyed.
    void SetEditView(CFolimoView* view);

    // Status pane 1 (cursor position) and pane 2 (zoom and paper size).
    void SetStatusPosition(const QString& text);
    void SetStatusPageSize(const QString& text);

    // The view's SetUpViewProxy when there is a view.
    void RebuildView();
    void FocusEditView();

    // The window the job manager disables and shows its save progress over.
    JobOwnerWindow* GetJobOwner();

protected:
    // Stores the placement, then asks to save a modified job.
    void closeEvent(QCloseEvent* event) override;

private:
    CommandRouter commands_;
    CFolimoView* editView_ = nullptr;
};
