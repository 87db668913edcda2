#pragma once

#include <string>

class CFLAttrJob;

// Paths in a job's folder, for resolving the relative file names that job
// and page files carry.

// The job's folder; with a name, the native path of that name inside it.
// The name is a stored relative path ('\' separators) and must stay inside
// the folder: absolute names, drive letters and ".." are refused. NULL or an
// empty name gives the folder itself. False, `*out` untouched, without
// output, job or job folder, or for a refused name.
bool MakeJobFolderPath(const CFLAttrJob* job, std::string* out, const char* name);
// The same in the job's working copy.
bool MakeWorkFolderPath(const CFLAttrJob* job, std::string* out, const char* name);

// One job folder however its caller wrote it ("a/./b/" is "a/b"): the key
// under which what was noted of that job is found again.
std::string JobFolderKey(const std::string& folder);

// A regular file (or a link to one) exists at the path; false for NULL,
// folders and dangling links. Checked before a page or page-template file is
// read.
bool JobFileExists(const char* path);
