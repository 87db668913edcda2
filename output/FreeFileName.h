#pragma once

#include <functional>
#include <string>

// The path in the folder of the first name not yet taken: base + extension,
// then base + "(1)" + extension, "(2)" and so on. Copies into one folder
// (converted photos, originals) are named this way so none overwrites
// another. False once the name grows longer than a file name may be.
bool FreeFileName(const std::string& folder, const std::string& base, const std::string& extension,
                  const std::function<bool(const std::string& path)>& taken, std::string* target);
