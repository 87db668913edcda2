/*
 * Walks the folder once in the constructor, storing each file's relative name as a key, and
 * answers MayHold from that set. Listed and asked names both go through Key, so they compare in
 * one form. complete_ tells whether a miss proves absence.
 */
#include "library/database/WorkCopyListing.h"

#include "common/StoredPath.h"

#include <QString>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

WorkCopyListing::WorkCopyListing(const std::string& folder)
{
    std::error_code ec;
    if (folder.empty() || !fs::exists(folder, ec))
        return;
    const fs::path base(folder);
    fs::recursive_directory_iterator it(base, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        // A link is listed by its own name, as a stored name reaches it.
        std::error_code typeError;
        if (it->is_directory(typeError) && !it->is_symlink(typeError))
            continue;
        const std::string key = Key(it->path().lexically_relative(base).generic_string());
        if (!key.empty())
            keys_.insert(key);
    }
    // After an error the iterator also equals end, so only ec tells a broken-off walk from a
    // finished one.
    complete_ = !ec;
}

bool WorkCopyListing::MayHold(const std::string& storedName) const
{
    // A finished, empty listing answers without converting the name.
    if (complete_ && keys_.empty())
        return false;
    const std::string key = Key(storedName);
    return !key.empty() && (!complete_ || keys_.count(key) > 0);
}

std::string WorkCopyListing::Key(const std::string& relative)
{
    std::string stored;
    if (!RelativeToStoredPath(relative, &stored))
        return {};
    return QString::fromStdString(stored).toCaseFolded().toStdString();
}
