#pragma once

#include <string>

#include <sys/mount.h>
#include <unistd.h>

// A real mount made for one case and taken away at its end. Only a process
// running as root on a system that allows mounts may make one; a case
// without it skips and says why.
class ScopedMount {
public:
    static constexpr const char* kSkipReason = "a real mount needs root and a system that allows mounts";

    // A file system of its own (tmpfs), or `source` shown again at the
    // point (a bind mount).
    static ScopedMount Tmpfs(const std::string& point) { return ScopedMount("folimo-test", point, "tmpfs", 0); }
    static ScopedMount Bind(const std::string& source, const std::string& point)
    {
        return ScopedMount(source, point, nullptr, MS_BIND);
    }

    ~ScopedMount()
    {
        if (made_)
            ::umount2(point_.c_str(), MNT_DETACH);
    }
    ScopedMount(ScopedMount&& other) noexcept : point_(other.point_), made_(other.made_) { other.made_ = false; }
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ScopedMount& operator=(ScopedMount&&) = delete;

    bool Made() const { return made_; }

private:
    ScopedMount(const std::string& source, const std::string& point, const char* type, unsigned long flags)
        : point_(point)
    {
        made_ = ::geteuid() == 0 && ::mount(source.c_str(), point.c_str(), type, flags, nullptr) == 0;
    }

    std::string point_;
    bool made_ = false;
};
