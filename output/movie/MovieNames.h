#pragma once

#include <functional>
#include <string>

// The movie file's path with the extension its format needs: ".mov" for the
// QuickTime formats, ".avi" for the AVI ones, added unless the path ends in
// it (in any case). Empty for a format the exporter does not know.
std::string MovieFileWithExtension(const std::string& path, int format);

// The name a converted photo gets in the exchange folder: its file name up
// to the last dot (the whole name when it has none) and ".JPG", or "(N)"
// before ".JPG" with the smallest N from 1 whose name is not taken yet.
// False when the name is longer than a file name may be.
bool ConvertedPhotoName(const std::string& folder, const std::string& source,
                        const std::function<bool(const std::string& path)>& taken, std::string* target);
