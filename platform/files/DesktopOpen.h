#pragma once

#include <functional>
#include <string>

namespace platform {

// Opens a file with the program the desktop has for its type, as a double
// click in the file manager does.
class DesktopOpen {
public:
    using Opener = std::function<bool(const std::string& path)>;

    // False when the desktop could not start a program for it.
    static bool OpenFile(const std::string& path);
    // Takes the desktop's place (tests record the paths instead of starting
    // programs); an empty opener gives it back.
    static void SetOpener(Opener opener);
};

}  // namespace platform
