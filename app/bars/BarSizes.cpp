/*
 * Reads and writes the sizes of the two bars under the main window's registry key. Load passes
 * each value through StoredOrDefault, while Save writes any positive size, so one that is too
 * small is turned down only when read back.
 */
#include "app/bars/BarSizes.h"

#include "common/RegistryAccess.h"

#include <cstdint>

namespace {

constexpr char kWorkPaletteWidth[] = "WorkPaletteWidth";
constexpr char kPageListHeight[] = "PageListHeight";

int ReadSize(const std::string& key, const char* name, int minimum, int fallback)
{
    std::uint32_t value = 0;
    const bool stored = ReadRegDword(platform::RegHive::User, key, name, &value);
    // A value past int's range is no size a screen can show.
    return BarSizes::StoredOrDefault(stored && value <= 0x7fffffffU, static_cast<int>(value), minimum, fallback);
}

}  // namespace

int BarSizes::StoredOrDefault(bool stored, int value, int minimum, int fallback)
{
    // The minimum itself is accepted. For the palette, 180 stays 180, while 120 gives the default
    // 277 (185 * 3 / 2, rounded down).
    return stored && value >= minimum ? value : fallback;
}

BarSizes BarSizes::Load(const std::string& key)
{
    BarSizes sizes;
    sizes.workPaletteWidth = ReadSize(key, kWorkPaletteWidth, kMinWorkPaletteWidth, kDefaultWorkPaletteWidth);
    sizes.pageListHeight = ReadSize(key, kPageListHeight, kMinPageListHeight, kDefaultPageListHeight);
    return sizes;
}

void BarSizes::Save(const std::string& key, int workPaletteWidth, int pageListHeight)
{
    // A size of zero or less leaves the earlier stored value in place for the next start.
    if (workPaletteWidth > 0)
        WriteRegDword(platform::RegHive::User, key, kWorkPaletteWidth, static_cast<std::uint32_t>(workPaletteWidth));
    if (pageListHeight > 0)
        WriteRegDword(platform::RegHive::User, key, kPageListHeight, static_cast<std::uint32_t>(pageListHeight));
}
