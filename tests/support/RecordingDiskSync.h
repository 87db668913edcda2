#pragma once

#include "platform/files/DiskSync.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Installed for its lifetime in place of the system's disk sync: notes every
// call ("data", "folder" or "filesystem" with its path) instead of syncing,
// lets the test look at the disk at each call, and fails the calls the test
// chooses.
class RecordingDiskSync : public platform::DiskSync {
public:
    struct Call {
        std::string kind;
        std::string path;
        bool operator==(const Call&) const = default;
    };

    RecordingDiskSync() { Install(this); }
    ~RecordingDiskSync() override { Install(nullptr); }
    RecordingDiskSync(const RecordingDiskSync&) = delete;
    RecordingDiskSync& operator=(const RecordingDiskSync&) = delete;

    bool SyncFileData(const std::string& file) override { return Note("data", file); }
    bool SyncFolder(const std::string& folder) override { return Note("folder", folder); }
    bool SyncFileSystem(const std::string& path) override { return Note("filesystem", path); }

    // The calls of one kind, in order.
    std::vector<std::string> PathsOf(const std::string& kind) const
    {
        std::vector<std::string> paths;
        for (const Call& call : calls)
            if (call.kind == kind)
                paths.push_back(call.path);
        return paths;
    }

    std::vector<Call> calls;
    // Runs at each call, before it answers.
    std::function<void(const Call&)> onCall;
    // Answers false for the calls it accepts.
    std::function<bool(const Call&)> fails;

private:
    std::mutex noting_;

    bool Note(const char* kind, const std::string& path)
    {
        // An export's encoders sync their files on threads of their own,
        // beside the caller's folder syncs.
        const std::lock_guard lock(noting_);
        calls.push_back({kind, path});
        if (onCall)
            onCall(calls.back());
        return !(fails && fails(calls.back()));
    }
};
