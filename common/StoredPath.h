#pragma once

#include <string>

// Relative paths stored inside job, page, template and database files keep
// the file format's form ('\' separators, names as written on the system
// that made the file). These two convert at the reading and writing
// boundary, and are the only way such a path becomes a native one: a stored
// path never leaves its base folder.

// The native path of a stored relative path under baseFolder. Refused
// (false, *native untouched): empty paths, absolute paths ('\' or '/' first),
// drive letters ("C:..."), ".." segments, NUL characters, and a path that
// passes a link leading out of the base folder (or to nothing). "." and empty
// segments are skipped; '/' counts as a separator too. Where a segment does
// not exist with its exact case, an entry of the folder that differs only in
// case is taken (files made on Windows); when there is none, the segment is
// kept as stored (the path of a file still to be written).
bool StoredPathToNative(const std::string& baseFolder, const std::string& stored, std::string* native);

// The path a write, a copy or a removal of the stored name acts on: as
// StoredPathToNative, but the file's own name (the last segment) is kept
// exactly as stored. The search regardless of case is for reading a name
// whose file was made elsewhere; a file whose name differs only in case is
// another photo's, never one to overwrite or remove.
bool StoredPathToTarget(const std::string& baseFolder, const std::string& stored, std::string* native);

// Whether StoredPathToNative would take the stored path: the check for a
// path that is kept in its stored form and converted later.
bool IsStoredRelativePath(const std::string& stored);

// The stored form ('\' separators, "." and empty segments dropped) of a
// relative path in either form; false, *stored untouched, for a path that
// IsStoredRelativePath refuses.
bool RelativeToStoredPath(const std::string& relative, std::string* stored);

// The stored form of a native path that lies inside baseFolder, with '\'
// separators. False for a path outside it, the base folder itself, or a name
// on the way that is not storable (IsStorableFileName).
bool NativeToStoredPath(const std::string& baseFolder, const std::string& native, std::string* stored);

// What a file's own name must be for the stored form to name it: UTF-8 (the
// job files' encoding), without the stored form's separator '\' or a '/',
// without NUL, another control, U+FFFE or U+FFFF (which no XML file can
// hold), and not "." or "..". Every file that enters a job is named so.
bool IsStorableFileName(const std::string& name);

// The name in UTF-8, as the user is shown it: bytes that are not UTF-8 read
// as Latin-1, the code page of the old archives and memory cards such names
// come from ("caf\xE9.jpg" is "café.jpg"); a UTF-8 name unchanged.
std::string Utf8FileName(const std::string& name);

// The name a file called `name` takes when it enters a job: the name itself
// when it is storable; otherwise its Utf8FileName with each '\' (and '/',
// control, U+FFFE or U+FFFF) replaced by '_'; "." and ".." become "_". The caller still makes the
// name unique in its folder.
std::string StorableFileName(const std::string& name);
