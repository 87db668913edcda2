#pragma once

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstddef>
#include <string>

// Counts the opens of one file from the kernel's own notifications, so that
// no library under test can open the file unseen. The kernel merges two equal
// notifications that follow each other unread; reads and closes are watched
// as well so that they stand between two opens and keep them apart.
class FileOpenCounter {
public:
    explicit FileOpenCounter(const std::string& path)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            watch_ = inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_ACCESS | IN_CLOSE);
    }
    ~FileOpenCounter()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    FileOpenCounter(const FileOpenCounter&) = delete;
    FileOpenCounter& operator=(const FileOpenCounter&) = delete;

    bool IsWatching() const { return fd_ >= 0 && watch_ >= 0; }

    // The opens seen since the last call.
    int TakeOpens()
    {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got <= 0)
                return opens;
            for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_OPEN)
                    ++opens;
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

private:
    int fd_ = -1;
    int watch_ = -1;
};
