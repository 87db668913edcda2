#pragma once

#include <string>

// The open job's folder (the job folder of the job controller's open job);
// with a name, the native path of that stored relative path inside it. False
// without an open job or job folder, or for a name that would leave the
// folder (StoredPathToNative).
bool MakeJobFolderPath(std::string* out, const char* name);
