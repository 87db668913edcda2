#pragma once

#include <string_view>

// Names and paths that a job file hands to the job store, which makes folders
// and files of them. What they may be is checked where the file is read, and
// where it is written, so that every file written can be read back.

// A job or template name: it names the job's folder and file, so it must be
// a single, real folder name (not empty, no '/' or '\', not "." or "..").
bool IsAcceptedJobName(std::string_view name);

// The path of a page file or thumbnail, relative to the job folder: exactly
// "PageContents", a page folder "<name>.JPF" (".PTF" in a set template) and
// a file name, separated by '\' or '/' (the separators the page record
// takes), compared without regard to case. Anything else could name a file
// outside the page's own folder.
bool IsAcceptedPageFilePath(std::string_view path);
