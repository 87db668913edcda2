#include "library/database/StoredNameSieve.h"

#include <array>
#include <functional>
#include <string>

namespace {

// Stands for a run of characters that fold in ways other than ASCII's own
// (Kelvin sign and long s fold to 'k' and 's'; other letters among
// themselves).
constexpr char kFoldedRun = '\x80';

// Each byte's stand-in: a letter in lower case, 'k', 's' and every byte of
// a non-ASCII character the run's mark, any other byte itself.
constexpr std::array<char, 256> kFolded = [] {
    std::array<char, 256> folded{};
    for (int byte = 0; byte < 256; ++byte) {
        const int lower = byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
        folded[static_cast<std::size_t>(byte)]
            = byte >= 0x80 || lower == 'k' || lower == 's' ? kFoldedRun : static_cast<char>(lower);
    }
    return folded;
}();

// Names are folded into a buffer on the stack; a longer one into a string.
constexpr std::size_t kShortName = 256;

}  // namespace

void StoredNameSieve::Add(std::string_view stored)
{
    keys_.insert(Key(stored));
}

bool StoredNameSieve::MayMatch(std::string_view stored) const
{
    return !keys_.empty() && keys_.count(Key(stored)) != 0;
}

std::uint64_t StoredNameSieve::Key(std::string_view stored)
{
    // Only the last name: two stored names reach one file only when their
    // file names are equal apart from case, and the caller compares the
    // folders on the disk. Names that are empty or "." name nothing, as the
    // stored-path conversion skips them.
    std::size_t end = stored.size();
    std::size_t begin = end;
    for (;;) {
        while (begin > 0 && stored[begin - 1] != '\\' && stored[begin - 1] != '/')
            --begin;
        const std::string_view name = stored.substr(begin, end - begin);
        if (begin == 0 || !(name.empty() || name == "."))
            break;
        end = --begin;
    }
    std::array<char, kShortName> buffer;
    std::string longer;
    char* out = buffer.data();
    if (end - begin > kShortName) {
        longer.resize(end - begin);
        out = longer.data();
    }
    std::size_t length = 0;
    char last = 0;
    for (std::size_t at = begin; at < end; ++at) {
        const char folded = kFolded[static_cast<unsigned char>(stored[at])];
        if (folded != kFoldedRun || last != kFoldedRun)
            out[length++] = last = folded;
    }
    return std::hash<std::string_view>{}(std::string_view(out, length));
}
