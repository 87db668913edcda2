#pragma once

#include "storage/JobOwnerWindow.h"

#include <memory>

class CFLDlgSaveProgress;
class CMainFrame;

// The main window as the job manager sees it during a save.
class MainFrameJobOwner : public JobOwnerWindow {
public:
    explicit MainFrameJobOwner(CMainFrame& frame);
    ~MainFrameJobOwner() override;

    void EnableWindow(bool enable) override;
    void SetFocus() override;
    // A window of its own kept above the main window, so that disabling
    // the main window leaves it working.
    platform::ProgressSink* CreateSaveProgress() override;
    void DestroySaveProgress() override;
    int RunOnWorker(const std::function<int(platform::ProgressSink*)>& work) override;
    // The editing view, which renders the page pictures; NULL without one.
    PageImageSaver* GetEditView() override;

    CFLDlgSaveProgress* GetSaveProgress() const { return progress_.get(); }

private:
    CMainFrame& frame_;
    std::unique_ptr<CFLDlgSaveProgress> progress_;
};
