/*
 * Tries one candidate name after another until the caller's test reports one as free.
 */
#include "output/FreeFileName.h"

#include <climits>
#include <cstddef>

namespace {

// The longest file name, in bytes, the file systems take.
#ifdef NAME_MAX
constexpr std::size_t kMaxFileName = NAME_MAX;
#else
constexpr std::size_t kMaxFileName = 255;
#endif

}  // namespace

bool FreeFileName(const std::string& folder, const std::string& base, const std::string& extension,
                  const std::function<bool(const std::string& path)>& taken, std::string* target)
{
    std::string candidate = base + extension;
    for (int n = 1;; ++n) {
        // The growing number lengthens the name, so this also ends the loop when every name is
        // taken.
        if (candidate.size() > kMaxFileName)
            return false;
        const std::string path = folder + "/" + candidate;
        if (!taken(path)) {
            *target = path;
            return true;
        }
        // Built from base again, so a(1).jpg is followed by a(2).jpg, not a(1)(2).jpg.
        candidate = base + "(" + std::to_string(n) + ")" + extension;
    }
}
