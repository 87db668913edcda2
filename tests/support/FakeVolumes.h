#pragma once

#include "platform/files/Volumes.h"

#include <map>
#include <string>

// Volumes by path prefix, for disks the tests cannot have: a FAT stick, a
// nearly full disk.
class FakeVolumes final : public platform::Volumes {
public:
    void Add(const std::string& prefix, const std::string& fileSystem, const std::string& device,
             std::uint64_t freeBytes)
    {
        volumes_[prefix] = {true, fileSystem, device, freeBytes};
    }
    platform::VolumeFacts Volume(const std::string& path) const override
    {
        platform::VolumeFacts best;
        std::size_t longest = 0;
        for (const auto& [prefix, facts] : volumes_) {
            if (path.rfind(prefix, 0) == 0 && prefix.size() >= longest) {
                best = facts;
                longest = prefix.size();
            }
        }
        return best;
    }

private:
    std::map<std::string, platform::VolumeFacts> volumes_;
};
