/*
 * Derives memory figures from the text of /proc files and the process's address space limit. Each
 * reading method fetches its inputs and passes them to a parsing counterpart, which works on its
 * arguments alone and can be given any text. All look up their lines with FindKilobytes. A missing
 * line either leaves a figure empty, counts as zero or makes the whole result empty, depending on
 * the figure.
 */
#include "platform/system/MemoryStatus.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {

namespace {

// The value of a "Name:   1234 kB" line, in bytes.
std::optional<std::uint64_t> FindKilobytes(std::string_view text, std::string_view name)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        // On a last line without a line break this lands beyond the text, which ends the loop.
        at = end + 1;
        // The colon must follow at once, so a name that merely begins a longer one does not match.
        if (line.size() <= name.size() || line.substr(0, name.size()) != name
            || line[name.size()] != ':')
            continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        std::uint64_t kilobytes = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        // Missing digits or a number beyond 64 bits end the search; later lines of the same name
        // are not tried.
        if (error != std::errc() || rest == line.data())
            return std::nullopt;
        // The unit in the text is not looked at: 1234 becomes 1263616 bytes.
        return kilobytes * 1024;
    }
    return std::nullopt;
}

// The user half of a 64-bit address space with 48-bit virtual addresses.
constexpr std::uint64_t kUserAddressSpace = std::uint64_t{1} << 47;

std::optional<std::uint64_t> AddressSpaceLimit()
{
    rlimit limit {};
    // RLIM_INFINITY means no limit and must not be passed on as a number of bytes.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return limit.rlim_cur;
    return std::nullopt;
}

// Reads to the end of the stream and not by file size, which /proc reports as 0. A file that
// cannot be opened gives an empty text, in which no line is found.
std::string ReadWholeFile(const char* path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

MemoryFigures MemoryStatus::Parse(std::string_view meminfo, std::string_view processStatus,
                                  std::optional<std::uint64_t> addressSpaceLimit)
{
    MemoryFigures figures;
    const auto available = FindKilobytes(meminfo, "MemAvailable");
    const auto swapFree = FindKilobytes(meminfo, "SwapFree");
    // Free swap alone says too little, so without MemAvailable the figure stays empty.
    if (available)
        figures.systemAvailable = *available + swapFree.value_or(0);

    figures.processResident = FindKilobytes(processStatus, "VmRSS");

    const auto total = FindKilobytes(meminfo, "MemTotal");
    const auto swapTotal = FindKilobytes(meminfo, "SwapTotal");
    if (total)
        figures.processLimit = *total + swapTotal.value_or(0);
    // The tighter bound wins: 16 GiB of memory and 2 GiB of swap under a 4 GiB limit give 4 GiB.
    // Without MemTotal the limit stands alone.
    if (addressSpaceLimit && (!figures.processLimit || *addressSpaceLimit < *figures.processLimit))
        figures.processLimit = addressSpaceLimit;
    return figures;
}

MemoryFigures MemoryStatus::Read()
{
    return Parse(ReadWholeFile("/proc/meminfo"), ReadWholeFile("/proc/self/status"), AddressSpaceLimit());
}

std::optional<SystemMemory> MemoryStatus::ParseSystem(std::string_view meminfo, std::string_view processStatus,
                                                      std::optional<std::uint64_t> addressSpaceLimit)
{
    const auto total = FindKilobytes(meminfo, "MemTotal");
    const auto available = FindKilobytes(meminfo, "MemAvailable");
    // A total of zero would be a division by zero in the load below.
    if (!total || !available || *total == 0)
        return std::nullopt;
    SystemMemory memory;
    memory.totalPhysical = *total;
    // Capped so that the subtraction below cannot wrap and the load stays within 0 to 100.
    memory.availablePhysical = std::min(*available, *total);
    // Multiplied before dividing, or the integer quotient would nearly always be 0: with 4000 of
    // 16000 available, 12000 * 100 / 16000 is 75.
    memory.loadPercent = static_cast<int>((*total - memory.availablePhysical) * 100 / *total);
    memory.totalSwap = FindKilobytes(meminfo, "SwapTotal").value_or(0);
    // Without a SwapTotal line the cap makes this 0 as well.
    memory.availableSwap = std::min(FindKilobytes(meminfo, "SwapFree").value_or(0), memory.totalSwap);
    memory.totalVirtual = addressSpaceLimit.value_or(kUserAddressSpace);
    const std::uint64_t used = FindKilobytes(processStatus, "VmSize").value_or(0);
    // The size in use can exceed a limit lowered later; that gives 0 and not a wrapped number.
    memory.availableVirtual = used < memory.totalVirtual ? memory.totalVirtual - used : 0;
    return memory;
}

std::optional<SystemMemory> MemoryStatus::ReadSystem()
{
    return ParseSystem(ReadWholeFile("/proc/meminfo"), ReadWholeFile("/proc/self/status"), AddressSpaceLimit());
}

std::optional<ProcessMemory> MemoryStatus::ParseProcess(std::string_view processStatus)
{
    const auto resident = FindKilobytes(processStatus, "VmRSS");
    if (!resident)
        return std::nullopt;
    // Pages swapped out still belong to the process: 3000 kB resident and 500 kB swapped make 3500
    // kB in the first figure. Without a VmSwap line both figures are equal.
    return ProcessMemory{*resident + FindKilobytes(processStatus, "VmSwap").value_or(0), *resident};
}

std::optional<ProcessMemory> MemoryStatus::ReadProcess()
{
    return ParseProcess(ReadWholeFile("/proc/self/status"));
}

}  // namespace platform
