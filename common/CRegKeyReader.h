#pragma once

#include "platform/system/Registry.h"

#include <cstdint>
#include <string>

// One opened settings key, for the readers that look at several values of a
// key they did not name themselves.
class CRegKeyReader {
public:
    // Result codes kept as the last error.
    static constexpr long kSuccess = 0;
    static constexpr long kFileNotFound = 2;

    CRegKeyReader() = default;
    ~CRegKeyReader() { Close(); }
    CRegKeyReader(const CRegKeyReader&) = delete;
    CRegKeyReader& operator=(const CRegKeyReader&) = delete;

    // True when the key exists; the result is kept as the last error.
    bool Open(platform::RegHive root, const std::string& subkey);
    void Close();
    bool IsOpen() const { return open_; }
    long GetLastError() const { return lastError_; }

    // Only a DWORD value; *out is left alone otherwise.
    bool QueryDword(std::uint32_t* out, const std::string& name) const;
    // Only a text value; *out is emptied first.
    bool QueryString(std::string* out, const std::string& name) const;

private:
    platform::RegHive root_ = platform::RegHive::User;
    std::string key_;
    bool open_ = false;
    long lastError_ = kSuccess;
};
