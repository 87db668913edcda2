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

// The machine's memory as the render logs report it, in bytes. Swap stands
// for the page file; the virtual figures are this process's address space.
struct SystemMemory {
    int loadPercent = 0;  // share of the physical memory in use
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0;
    std::uint64_t totalSwap = 0;
    std::uint64_t availableSwap = 0;
    std::uint64_t totalVirtual = 0;
    std::uint64_t availableVirtual = 0;
};

// This process's memory, in bytes.
struct ProcessMemory {
    // What the process holds in RAM and swap together.
    std::uint64_t committed = 0;
    // What it holds in RAM: its resident size.
    std::uint64_t resident = 0;
};

class MemoryStatus {
public:
    // The figures of this machine and process now.
    static MemoryFigures Read();
    // The figures from the texts of /proc/meminfo and /proc/self/status and
    // the process's address-space limit (empty for none).
    static MemoryFigures Parse(std::string_view meminfo, std::string_view processStatus,
                               std::optional<std::uint64_t> addressSpaceLimit);

    // Empty when /proc cannot be read.
    static std::optional<SystemMemory> ReadSystem();
    // Empty without the total and available physical memory. The address
    // space is the limit, else the whole user address space of the machine.
    static std::optional<SystemMemory> ParseSystem(std::string_view meminfo, std::string_view processStatus,
                                                   std::optional<std::uint64_t> addressSpaceLimit);
    static std::optional<ProcessMemory> ReadProcess();
    // Empty without the resident size.
    static std::optional<ProcessMemory> ParseProcess(std::string_view processStatus);
};

}  // namespace platform
