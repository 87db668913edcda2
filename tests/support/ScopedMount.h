#pragma once

#include "support/MountTable.h"

#include <filesystem>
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
    // A bind mount no process may write through, root included.
    static ScopedMount ReadOnlyBind(const std::string& source, const std::string& point)
    {
        ScopedMount mount(source, point, nullptr, MS_BIND);
        if (mount.made_
            && ::mount(nullptr, point.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount2(point.c_str(), MNT_DETACH);
            mount.made_ = false;
        }
        return mount;
    }

    // Where the mount stands now: a case may rename a folder above it (a job
    // kept under another name carries its mounts along), and a mount left
    // behind would outlive the run.
    ~ScopedMount()
    {
        if (!made_)
            return;
        const std::string now = PointOf(id_);
        ::umount2(now.empty() ? point_.c_str() : now.c_str(), MNT_DETACH);
    }
    ScopedMount(ScopedMount&& other) noexcept : point_(other.point_), id_(other.id_), made_(other.made_)
    {
        other.made_ = false;
    }
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ScopedMount& operator=(ScopedMount&&) = delete;

    bool Made() const { return made_; }

private:
    ScopedMount(const std::string& source, const std::string& point, const char* type, unsigned long flags)
        : point_(point)
    {
        made_ = ::geteuid() == 0 && ::mount(source.c_str(), point.c_str(), type, flags, nullptr) == 0;
        if (made_)
            id_ = IdAt(point);
    }

    // The newest mount at the point is the one just made.
    static std::string IdAt(const std::string& point)
    {
        std::error_code ignored;
        const std::string canonical = std::filesystem::weakly_canonical(point, ignored).string();
        std::string found;
        testmounts::EachMount([&](const std::string& id, const std::string& at) {
            if (at == point || at == canonical)
                found = id;
        });
        return found;
    }
    static std::string PointOf(const std::string& wanted)
    {
        std::string found;
        testmounts::EachMount([&](const std::string& id, const std::string& at) {
            if (!wanted.empty() && id == wanted)
                found = at;
        });
        return found;
    }

    std::string point_;
    std::string id_;
    bool made_ = false;
};
