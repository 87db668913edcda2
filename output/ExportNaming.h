#pragma once

#include <string>

// The names of the files an image export writes, one a page: the export
// dialog checks them for files it would overwrite, the export command writes
// them.

// A name the user typed is a plain file name: not empty, no folder part ("/"
// or "\"), not "." or "..". Anything else would let the export write, and
// make folders, outside the folder that was chosen and checked.
bool IsPlainExportName(const std::string& fileName);

// Where a name typed in the export dialog puts the page files: a plain name
// in `shownFolder`, the folder the dialog shows; an absolute path in its own
// folder, under its last part. False for anything else: a relative path with
// a folder part, which would leave the folder shown unseen, or an absolute
// path without a plain last part.
bool ResolveExportName(const std::string& shownFolder, const std::string& typed, std::string* folder,
                       std::string* fileName);

// The folder, "/", the file name without its extension (the text from its
// last dot), the 1-based page in two digits, then ".JPG" or ".TIF": the name
// Album.jpg and page 3 give <folder>/Album03.JPG.
std::string MakeExportFilePath(const std::string& folder, const std::string& fileName, int page, bool jpeg);
