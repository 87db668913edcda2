#pragma once

#include <string>

// What the user hears when a job cannot be opened, from the command line,
// the recent-job list or File > Open: one message that names the job file
// and the reason. The window is left as it was.
class JobOpenRefusal {
public:
    // The reason's string for an answer of the job manager's open; 0 when
    // that refusal has been reported already (no room for the work area).
    static int ReasonForOpenResult(int result);
    // The rights' reason when this user's rights keep the job the path
    // names from being read: the job file may not be read, or its folder,
    // or a folder on the way, may not be entered or listed; else 0. Asked
    // before anything is opened, so that a job that exists but cannot be
    // read is refused as such and not as damaged or missing.
    static int ReasonForRights(const std::string& path);
    // The reason for a path that names no job file that can be read: no
    // rights to enter or list the folders that would show it; a job folder
    // that lies aside since a save was interrupted and could not be put
    // back (the message then says where it lies); a folder, or the folder
    // of a missing file, that holds no job file; a path that does not
    // exist; else a file or folder that cannot be opened.
    static int ReasonForMissingJobFile(const std::string& path);

    // Shows the message for the job file and the reason's string; nothing
    // for reason 0.
    static void Show(const std::string& jobFile, int reasonStringId);
};
