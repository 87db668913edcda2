/*
 * Tests names and relative paths by their text alone, without looking at the disk. A page path is
 * cut into exactly three pieces, each judged by its own helper.
 */
#include "storage/JobFileChecks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>

namespace {

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast is needed because std::tolower is undefined for negative char values,
               // which letters beyond ASCII can have.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && EqualNoCase(text.substr(text.size() - end.size()), end);
}

bool IsPageFolderName(std::string_view name)
{
    for (std::string_view extension : {std::string_view(".JPF"), std::string_view(".PTF")}) {
        // The name must be longer than the extension: "1.jpf" passes, ".JPF" alone does not.
        if (name.size() > extension.size() && EndsWithNoCase(name, extension))
            return true;
    }
    return false;
}

// One element of a path: no separator, not empty, not "." or "..".
bool IsSingleName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/") == std::string_view::npos
           && name.find('\0') == std::string_view::npos;
}

}  // namespace

bool IsAcceptedJobName(std::string_view name)
{
    return IsSingleName(name);
}

bool IsAcceptedPageFilePath(std::string_view path)
{
    std::array<std::string_view, 3> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t end = path.find_first_of("\\/", start);
        const bool last = i + 1 == parts.size();
        // A separator must follow the first two pieces and not the third. "PageContents/1.JPF"
        // fails at the second piece, and a path of four pieces fails at the third.
        if (last != (end == std::string_view::npos))
            return false;
        parts[i] = path.substr(start, last ? std::string_view::npos : end - start);
        start = end + 1;
    }
    return EqualNoCase(parts[0], "PageContents") && IsPageFolderName(parts[1]) && IsSingleName(parts[2]);
}
