#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// What the system and this process say about memory, in bytes. A figure that
// could not be read is empty.
struct MemoryFigures {
    // What the system can still hand out: available RAM plus free swap.
    std::optional<std::uint64_t> systemAvailable;
    // What this process occupies now: its resident size.
    std::optional<std::uint64_t> processResident;
    // The most this process could occupy: RAM plus swap, or its address-space
    // limit when that is smaller.
    std::optional<std::uint64_t> processLimit;
};

class MemoryStatus {
public:
    // The figures of this machine and process now.
    static MemoryFigures Read();
    // The figures from the texts of /proc/meminfo and /proc/self/status and
    // the process's address-space limit (empty for none).
    static MemoryFigures Parse(std::string_view meminfo, std::string_view processStatus,
                               std::optional<std::uint64_t> addressSpaceLimit);
};

}  // namespace platform
