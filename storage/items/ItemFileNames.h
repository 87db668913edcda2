#pragma once

#include <string>

class CFLXMLJobPageReader;

// Where the file names that a page file stores lead. A page file names its
// clipart, layout-frame and cut-out files by bare name only; a name that
// could lead anywhere else (a folder part, ".", "..", a drive, a NUL) names
// no file, so a crafted page cannot point an item at an arbitrary file.

// The folder of a page file, in which its item files lie; false for a null
// path.
bool GetPageFolderOf(const char* pageFile, std::string* folder);

// Whether the stored name is a bare file name: not empty, not "." or "..",
// and without '\', '/' or NUL.
bool IsBareFileName(const std::string& stored);

// The path of a stored name in the folder of the page file the reader reads
// (the case of a name written on Windows is matched); false, *path
// untouched, for a name that is not bare or a reader without file name.
bool ResolvePageFileName(const CFLXMLJobPageReader* reader, const std::string& stored,
                         std::string* path);

// The path of a cut-out shape: a bare name of a file in the shape folder;
// false, *path untouched, for any other name, without shape folder, or when
// the folder holds no such file.
bool ResolveCutOutFileName(const std::string& stored, std::string* path);
