#include "common/StoredPath.h"

#include <QString>

#include <cctype>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Calls keep with each segment of a stored relative path that names
// something (no empty or "." segments); false for a path that is empty,
// holds a NUL, starts at a root or a drive letter, climbs with "..", or
// names nothing.
template <class Keep>
bool ForEachStoredSegment(std::string_view stored, Keep&& keep)
{
    if (stored.empty() || stored[0] == '\\' || stored[0] == '/')
        return false;
    if (stored.size() >= 2 && std::isalpha(static_cast<unsigned char>(stored[0])) && stored[1] == ':')
        return false;
    bool any = false;
    std::size_t start = 0;
    // One pass over the bytes: the separators end segments, a NUL refuses all.
    for (std::size_t at = 0; at <= stored.size(); ++at) {
        const char c = at < stored.size() ? stored[at] : '/';
        if (c == '\0')
            return false;
        if (c != '\\' && c != '/')
            continue;
        const std::string_view segment = stored.substr(start, at - start);
        if (segment == "..")
            return false;
        if (!segment.empty() && segment != ".") {
            keep(segment);
            any = true;
        }
        start = at + 1;
    }
    return any;
}

bool SplitStored(const std::string& stored, std::vector<std::string>* segments)
{
    return ForEachStoredSegment(stored, [segments](std::string_view segment) { segments->emplace_back(segment); });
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

// The length of the well-formed UTF-8 sequence at `at`; 0 when the bytes
// there are not one (overlong forms and surrogates included).
std::size_t Utf8SequenceAt(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const auto continuation = [&](std::size_t k, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(k) >= low && byte(k) <= high;
    };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(at + 1, low, high) && continuation(at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(at + 1, low, high) && continuation(at + 2) && continuation(at + 3) ? 4 : 0;
    }
    return 0;
}

constexpr char kStoredSeparator = '\\';
constexpr char kSafeNameCharacter = '_';

// The length of a character at `at` that a stored name cannot hold, 0 for
// any other: the separators, NUL and the other C0 controls, U+FFFE and
// U+FFFF (the last ones because the job's XML files cannot hold them).
std::size_t UnstorableAt(const std::string& name, std::size_t at)
{
    const auto byte = [&](std::size_t k) { return k < name.size() ? static_cast<unsigned char>(name[k]) : 0u; };
    if (byte(at) < 0x20 || name[at] == kStoredSeparator || name[at] == '/')
        return 1;
    return byte(at) == 0xEF && byte(at + 1) == 0xBF && (byte(at + 2) == 0xBE || byte(at + 2) == 0xBF) ? 3 : 0;
}

}  // namespace

bool IsStorableFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = Utf8SequenceAt(name, at);
        if (length == 0 || UnstorableAt(name, at) > 0)
            return false;
        at += length;
    }
    return true;
}

std::string Utf8FileName(const std::string& name)
{
    std::string utf8;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = Utf8SequenceAt(name, at);
        if (length == 0) {
            // A Latin-1 byte: its code point in UTF-8.
            const auto latin1 = static_cast<unsigned char>(name[at]);
            utf8 += static_cast<char>(0xC0 | (latin1 >> 6));
            utf8 += static_cast<char>(0x80 | (latin1 & 0x3F));
            ++at;
        } else {
            utf8.append(name, at, length);
            at += length;
        }
    }
    return utf8;
}

std::string StorableFileName(const std::string& name)
{
    if (IsStorableFileName(name))
        return name;
    if (name.empty() || name == "." || name == "..")
        return std::string(1, kSafeNameCharacter);
    const std::string utf8 = Utf8FileName(name);
    std::string storable;
    for (std::size_t at = 0; at < utf8.size();) {
        if (const std::size_t length = UnstorableAt(utf8, at)) {
            storable += kSafeNameCharacter;
            at += length;
        } else {
            storable += utf8[at++];
        }
    }
    return storable;
}

namespace {

// The conversion of both: the folders on the way found as stored or, when
// missing, regardless of case; the last segment too unless it must be
// exact.
bool ConvertStored(const std::string& baseFolder, const std::string& stored, bool exactName, std::string* native)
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
    for (std::size_t at = 0; at < segments.size(); ++at) {
        const std::string& segment = segments[at];
        const bool exact = exactName && at + 1 == segments.size();
        if (folderExists && !exact && !Exists(path / segment))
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

}  // namespace

bool StoredPathToNative(const std::string& baseFolder, const std::string& stored, std::string* native)
{
    return ConvertStored(baseFolder, stored, false, native);
}

bool StoredPathToTarget(const std::string& baseFolder, const std::string& stored, std::string* native)
{
    return ConvertStored(baseFolder, stored, true, native);
}

bool IsStoredRelativePath(const std::string& stored)
{
    std::vector<std::string> segments;
    return SplitStored(stored, &segments);
}

bool RelativeToStoredPath(const std::string& relative, std::string* stored)
{
    if (!stored)
        return false;
    // Joined as they come, with no list of segments: a job's save stores
    // three names a photo.
    std::string text;
    text.reserve(relative.size());
    const bool named = ForEachStoredSegment(relative, [&text](std::string_view segment) {
        if (!text.empty())
            text += '\\';
        text += segment;
    });
    if (!named)
        return false;
    *stored = std::move(text);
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
        if (!IsStorableFileName(segment))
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
