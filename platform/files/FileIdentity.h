#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Which file a name leads to: two names with the same identity are links of
// one file, and a name whose identity changed was given another file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The entry itself, a link not followed; none when it cannot be looked at.
std::optional<FileIdentity> IdentityOf(const std::string& path);

}  // namespace platform
