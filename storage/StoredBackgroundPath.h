#pragma once

#include <string>
#include <vector>

struct BgInfo;

// Where a background image named in a job, page or template file may lie.
// A background read from a file is copied into the job at its next save, so
// a file from someone else must not be able to bring any readable file of
// the user's into a job folder the user may then share. A stored relative
// path must stay below its folder; an absolute one must lie inside one of
// the reader's own folders (the job folder, the folder of the file read) or
// in the program's installed template folders, whose shipped backgrounds a
// job may name by full path. Links are followed before the check.
//
// Backgrounds the user chooses while editing are not read from a file and
// may come from anywhere.

// Whether the stored image path may be used; an empty path names nothing and
// is accepted.
bool IsAcceptedBackgroundPath(const std::string& stored, const std::vector<std::string>& ownFolders);

// An image background whose path is not accepted becomes no background; the
// refusal is logged. Other backgrounds are left as they are.
void DropRefusedBackground(BgInfo* background, const std::vector<std::string>& ownFolders);
