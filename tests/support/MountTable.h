#pragma once

// The mounts this process sees, as /proc/self/mountinfo lists them, and the
// loop devices the system has attached: what the fixtures of real mounts
// find their own by, and what the leftover check of mounts compares.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace testmounts {

// A field of mountinfo with a space, tab, line feed or backslash in it
// escaped in octal, as written.
inline std::string Unescaped(const std::string& field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// Calls visit(id, point) for each mount: the mount's id is the first field
// of its line, its point the fifth.
template <class Visit>
void EachMount(Visit visit)
{
    std::ifstream info("/proc/self/mountinfo");
    std::string line;
    while (std::getline(info, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        if (fields >> id >> parent >> device >> root >> point)
            visit(id, Unescaped(point));
    }
}

inline bool IsMountPoint(const std::string& point)
{
    std::error_code ignored;
    const std::string canonical = std::filesystem::weakly_canonical(point, ignored).string();
    bool found = false;
    EachMount([&](const std::string&, const std::string& at) { found = found || at == point || at == canonical; });
    return found;
}

// Calls visit(device, backingFile) for each attached loop device, its file
// as the system names it (" (deleted)" after a file removed while attached).
template <class Visit>
void EachLoopDevice(Visit visit)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/sys/block", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("loop", 0) != 0)
            continue;
        std::ifstream backing(it->path() / "loop" / "backing_file");
        std::string file;
        if (backing && std::getline(backing, file) && !file.empty())
            visit("/dev/" + name, file);
    }
}

}  // namespace testmounts
