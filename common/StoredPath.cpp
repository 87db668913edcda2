#include "common/StoredPath.h"

#include <QString>

#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool SplitStored(const std::string& stored, std::vector<std::string>* segments)
{
    if (stored.empty() || stored.find('\0') != std::string::npos || stored[0] == '\\' || stored[0] == '/')
        return false;
    if (stored.size() >= 2 && std::isalpha(static_cast<unsigned char>(stored[0])) && stored[1] == ':')
        return false;
    std::size_t start = 0;
    while (start <= stored.size()) {
        std::size_t end = stored.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = stored.size();
        const std::string segment = stored.substr(start, end - start);
        if (segment == "..")
            return false;
        if (!segment.empty() && segment != ".")
            segments->push_back(segment);
        start = end + 1;
    }
    return !segments->empty();
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The entry of folder whose name equals segment apart from case; the first in
// name order when several do.
std::string MatchNoCase(const fs::path& folder, const std::string& segment)
{
    const QString wanted = QString::fromStdString(segment);
    std::set<std::string> matches;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (QString::fromStdString(name).compare(wanted, Qt::CaseInsensitive) == 0)
            matches.insert(name);
    }
    return matches.empty() ? segment : *matches.begin();
}

// A link on the way may point anywhere: it is followed only when it ends at an
// existing entry inside the base folder. A dangling link counts as leaving,
// as a file written through it would land wherever it points.
bool LinkStaysInside(const fs::path& link, const fs::path& realBase)
{
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(link, ec)))
        return true;
    const fs::path target = fs::canonical(link, ec);
    if (ec)
        return false;
    const fs::path relative = target.lexically_relative(realBase);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

bool StoredPathToNative(const std::string& baseFolder, const std::string& stored, std::string* native)
{
    std::vector<std::string> segments;
    if (!native || baseFolder.empty() || !SplitStored(stored, &segments))
        return false;
    fs::path path(baseFolder);
    std::error_code ec;
    const fs::path realBase = fs::weakly_canonical(path, ec);
    if (ec)
        return false;
    bool folderExists = true;
    for (const std::string& segment : segments) {
        if (folderExists && !Exists(path / segment))
            path /= MatchNoCase(path, segment);
        else
            path /= segment;
        folderExists = folderExists && Exists(path);
        if (folderExists && !LinkStaysInside(path, realBase))
            return false;
    }
    *native = path.string();
    return true;
}

bool IsStoredRelativePath(const std::string& stored)
{
    std::vector<std::string> segments;
    return SplitStored(stored, &segments);
}

bool RelativeToStoredPath(const std::string& relative, std::string* stored)
{
    std::vector<std::string> segments;
    if (!stored || !SplitStored(relative, &segments))
        return false;
    std::string text = segments.front();
    for (std::size_t k = 1; k < segments.size(); ++k)
        text += '\\' + segments[k];
    *stored = text;
    return true;
}

bool NativeToStoredPath(const std::string& baseFolder, const std::string& native, std::string* stored)
{
    if (!stored || baseFolder.empty() || native.empty())
        return false;
    const fs::path base = fs::path(baseFolder).lexically_normal();
    const fs::path path = fs::path(native).lexically_normal();
    if (base.is_absolute() != path.is_absolute())
        return false;
    const fs::path relative = path.lexically_relative(base);
    std::string text;
    for (const fs::path& part : relative) {
        const std::string segment = part.string();
        if (segment.empty() || segment == ".")
            continue;
        if (segment == ".." || segment.find('\\') != std::string::npos)
            return false;
        if (!text.empty())
            text += '\\';
        text += segment;
    }
    if (relative.empty() || text.empty())
        return false;
    *stored = text;
    return true;
}
