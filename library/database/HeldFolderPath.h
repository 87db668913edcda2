#pragma once

#include <string>

// A folder database's absolute names as its file holds them. A name is
// stored as it is (the writer keeps tab, line feed and carriage return as
// references), unless the file could not hold it: a C0 control (ESC,
// BEL), U+FFFE or U+FFFF, or bytes that are not UTF-8, all of which a file
// system allows in a photo's name. Such a name is stored as a "file://"
// address with those bytes (and '%') percent-encoded, so that it reads back
// whole and the photo keeps its record and its thumbnail; a reader that
// does not know the form takes it for a name outside the folder and builds
// the photo's record again, as it would without it.
class HeldFolderPath {
public:
    static std::string ToStored(const std::string& name);
    // The name a stored text stands for; a text that is no such address is
    // a name as it is. An address that decodes to a NUL byte stands for no
    // name: the empty one.
    static std::string FromStored(const std::string& stored);
};
