/*
 * Wraps the default registry store in the small calls that preferences use. The ReadUser and
 * WriteUser functions fix the hive to the user's and go through the general ones, which take a
 * hive and a full key path.
 */
#include "common/RegistryAccess.h"

using platform::RegHive;
using platform::Registry;

std::string RegKeyPath(const std::string& subkey)
{
    return std::string(kRegRootPath) + "\\" + subkey;
}

bool ReadRegDword(RegHive root, const std::string& subkey, const std::string& name, std::uint32_t* out)
{
    if (!out)
        return false;
    *out = 0;
    return Registry::Default().QueryDword(root, subkey, name, out);
}

bool WriteRegDword(RegHive root, const std::string& subkey, const std::string& name, std::uint32_t value)
{
    return Registry::Default().SetDword(root, subkey, name, value);
}

bool DeleteRegKey(RegHive root, const std::string& subkey)
{
    return Registry::Default().DeleteKey(root, subkey);
}

bool ReadRegString(RegHive root, const std::string& subkey, const std::string& name, std::string* out)
{
    if (!out)
        return false;
    // Cleared before the query and again after a failed one, so a caller that ignores the result
    // sees no old or partial text.
    out->clear();
    if (Registry::Default().QueryString(root, subkey, name, out))
        return true;
    out->clear();
    return false;
}

bool WriteRegString(RegHive root, const std::string& subkey, const std::string& name,
                    const std::string& value)
{
    return Registry::Default().SetString(root, subkey, name, value);
}

int ReadUserDwordInRange(const std::string& name, int fallback, std::uint32_t low, std::uint32_t high)
{
    std::uint32_t value = 0;
    // The comparison is unsigned: with a range of 0..1, a stored 0xFFFFFFFF is above 1 and gives
    // the fallback, not -1. The fallback itself is not checked against the range.
    if (!ReadRegDword(RegHive::User, kRegRootPath, name, &value) || value < low || value > high)
        return fallback;
    return static_cast<int>(value);
}

bool ReadUserString(const std::string& subkey, const std::string& name, std::string* out)
{
    return ReadRegString(RegHive::User, subkey, name, out);
}

bool WriteUserString(const std::string& subkey, const std::string& name, const std::string& value)
{
    return WriteRegString(RegHive::User, subkey, name, value);
}
