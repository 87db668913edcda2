#pragma once

#include <string>

class CFLJobController;
class CFLWinJobMgr;
class CPrintProduct;
class JobOwnerWindow;
class QWidget;
struct PageSetupAnswer;

// Makes the job the new-job dialog asked for through the job manager, which
// opens it. Each answers 0, or the job manager's reason (46 and 12: the user
// has been told).
class NewJobMaker {
public:
    struct Identity {
        std::string folder;  // the parent folder of the job folder
        std::string name;
        std::string customerName;
        std::string comment;
    };

    // `controller` opens the job the job manager makes; `window` is the main
    // window the conversion's progress window is kept over.
    NewJobMaker(CFLJobController& controller, CFLWinJobMgr* jobMgr, JobOwnerWindow* owner, QWidget* window);

    int MakeFreeLayout(const Identity& job, const PageSetupAnswer& setup);
    // `templateFolder`: the set template's ".STF" folder.
    int MakeFromSetTemplate(const Identity& job, const std::string& templateFolder);
    // A template of the previous version, already read: its paper and page
    // count make the job, then its pages are converted one by one.
    int MakeFromPreviousTemplate(const Identity& job, const CPrintProduct& product);
    // The job of CD and movie work, always named "CDWrtMovExp".
    int MakeEmpty(const Identity& job);

    static constexpr const char* kCdJobName = "CDWrtMovExp";

private:
    void ConvertPages(const CPrintProduct& product);

    CFLJobController& controller_;
    CFLWinJobMgr* jobMgr_;
    JobOwnerWindow* owner_;
    QWidget* window_;
};
