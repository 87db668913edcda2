#pragma once

#include <string>

// The user's work folder for temporary files, and the list of temporary job
// folders (settings key "JobTmpFolder", text entries "0".."99") that are
// deleted at the next start.

// The work folder: the user's WORK_FOLDER setting when it is set and not
// empty, else "Orbeck/FOLIMO2/WORK" in the user's data folder. Read once per
// run and kept (also across SetWorkFolder). Not created here.
bool GetWorkFolder(std::string* out);
bool SetWorkFolder(const std::string& folder);
void ResetWorkFolderCache();

// 0 writable, 1 no folder or not an existing folder, 2 no free test name
// ("aaa000.bbb" .. "aaa099.bbb"), 3 test file not made, 4 test file not
// removed.
int TestFolderWritable(const char* folder);

// Stores the path in the first free entry, or in "0" when all 100 are set.
bool AddJobTempFolder(const std::string& path);
// The name of the first entry "0".."99" that is missing or empty.
bool FindFreeJobTempSlot(std::string* name);
// The number of non-empty entries among "0".."9".
int CountJobTempFolders();
bool GetJobTempFolderEntry(const std::string& name, std::string* out);
bool SetJobTempFolderEntry(const std::string& name, const std::string& path);

// A folder this program made for a job and may delete: a folder directly in
// "Job" of the work folder, or the work folder's "V1_TempList", reached
// without links.
bool IsOwnJobTempFolder(const std::string& path);
// At start: when one of "0".."9" is set, deletes the folder of every
// non-empty entry "0".."499" and empties each entry whose folder is gone
// afterwards. An entry that names anything but the program's own temporary
// job folder is emptied without touching the disk. Answers 1.
int CleanupJobTempFolders();
