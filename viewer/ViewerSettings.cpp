/*
 * Reads numeric viewer settings from the user's registry store. Nothing is cached: each call opens
 * the store afresh, and the two methods treat a value out of range differently.
 */
#include "viewer/ViewerSettings.h"

#include "platform/system/Registry.h"

#include <algorithm>

namespace flviewer {

namespace {

constexpr char kSettingsKey[] = "SOFTWARE\\Orbeck\\Orbeck Folimo";
constexpr char kMemoryValue[] = "ViewerPictureMemory";
constexpr std::uint32_t kDefaultMemoryMiB = 512;
constexpr std::uint32_t kLeastMemoryMiB = 16;
constexpr char kSlideIntervalValue[] = "ViewerSlideInterval";
constexpr std::uint32_t kLeastSlideInterval = 300;
constexpr std::uint32_t kMostSlideInterval = 60000;

platform::Registry UserStore()
{
    return platform::Registry(platform::Registry::StandardUserFile(), platform::Registry::StandardMachineFile());
}

}  // namespace

std::int64_t ViewerSettings::PictureMemoryBytes()
{
    std::uint32_t mib = kDefaultMemoryMiB;
    UserStore().QueryDword(platform::RegHive::User, kSettingsKey, kMemoryValue, &mib);
    // Widened to 64 bits before the shift, since 4096 MiB already makes 2^32 bytes. A stored 8 is
    // raised to 16 and gives 16777216.
    return std::int64_t{std::max(mib, kLeastMemoryMiB)} << 20;
}

int ViewerSettings::SlideIntervalMs()
{
    std::uint32_t interval = kDefaultSlideIntervalMs;
    // Out of range is not clamped: 200 gives 4000, not 300, while 300 and 60000 themselves pass.
    if (!UserStore().QueryDword(platform::RegHive::User, kSettingsKey, kSlideIntervalValue, &interval)
        || interval < kLeastSlideInterval || interval > kMostSlideInterval)
        return kDefaultSlideIntervalMs;
    return static_cast<int>(interval);
}

}  // namespace flviewer
