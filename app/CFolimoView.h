#pragma once

#include <QWidget>

class CMainFrame;

// The editing view: the page of the open job, and the job commands of the
// File menu.
class CFolimoView : public QWidget {
    Q_OBJECT

public:
    explicit CFolimoView(CMainFrame* frame);
    ~CFolimoView() override;

    // The question before the program closes; 1 when it may close.
    int QueryCloseJob();
    // The editing mode of the controller: 1 edit, 4, 8, 16 and 32 the shapes
    // drawn next.
    void SetEditMode(int mode);
    // The page mapping and the view adapter for the current job.
    void SetUpViewProxy();

private:
    CMainFrame* frame_;
};
