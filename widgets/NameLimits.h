#pragma once

// How many characters the names and comments the user types may hold. Every
// dialog that takes a job, customer, template, file, group, folder or paper
// name gives it the same limit, and every one that takes a job's comment the
// comment's, so that what one dialog accepts another never refuses.
inline constexpr int kMaxNameLength = 32;
inline constexpr int kMaxCommentLength = 128;
// A folder or file path typed into a dialog (a job's folder, an export's
// folder, a background picture).
inline constexpr int kMaxTypedPathLength = 200;
