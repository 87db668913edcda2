#pragma once

#include "platform/system/Registry.h"

#include <cstdint>
#include <string>

// The program's settings key and the small read and write steps every
// preference is built on. Key arguments are full key paths.
inline constexpr char kRegRootPath[] = "SOFTWARE\\Orbeck\\Orbeck Folimo";

// kRegRootPath, a backslash and the subkey name.
std::string RegKeyPath(const std::string& subkey);

// Sets *out to 0 first; true when the value exists as a DWORD (a text value
// counts as missing).
bool ReadRegDword(platform::RegHive root, const std::string& subkey, const std::string& name,
                  std::uint32_t* out);
bool WriteRegDword(platform::RegHive root, const std::string& subkey, const std::string& name,
                   std::uint32_t value);
bool DeleteRegKey(platform::RegHive root, const std::string& subkey);
// Empties *out first; true when the value exists as text. An empty name reads
// the key's default value.
bool ReadRegString(platform::RegHive root, const std::string& subkey, const std::string& name,
                   std::string* out);
bool WriteRegString(platform::RegHive root, const std::string& subkey, const std::string& name,
                    const std::string& value);

// A per-user DWORD of the root key, when it lies within low..high;
// otherwise, or when missing, the fallback.
int ReadUserDwordInRange(const std::string& name, int fallback, std::uint32_t low, std::uint32_t high);

bool ReadUserString(const std::string& subkey, const std::string& name, std::string* out);
bool WriteUserString(const std::string& subkey, const std::string& name, const std::string& value);
