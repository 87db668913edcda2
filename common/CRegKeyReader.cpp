/*
 * Remembers a root and subkey once the key is found to exist, and looks each value up by them.
 */
#include "common/CRegKeyReader.h"

using platform::Registry;

bool CRegKeyReader::Open(platform::RegHive root, const std::string& subkey)
{
    // Closed first, so a failed Open does not leave the previous key in use.
    Close();
    open_ = Registry::Default().KeyExists(root, subkey);
    lastError_ = open_ ? kSuccess : kFileNotFound;
    if (open_) {
        root_ = root;
        key_ = subkey;
    }
    return open_;
}

void CRegKeyReader::Close()
{
    open_ = false;
    key_.clear();
}

bool CRegKeyReader::QueryDword(std::uint32_t* out, const std::string& name) const
{
    return open_ && Registry::Default().QueryDword(root_, key_, name, out);
}

bool CRegKeyReader::QueryString(std::string* out, const std::string& name) const
{
    if (!out)
        return false;
    // Emptied before the open test, so a closed reader gives no stale text.
    out->clear();
    return open_ && Registry::Default().QueryString(root_, key_, name, out);
}
