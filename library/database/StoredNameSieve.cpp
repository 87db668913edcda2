#include "library/database/StoredNameSieve.h"

namespace {

constexpr std::uint64_t kHashStart = 14695981039346656037ULL;
constexpr std::uint64_t kHashPrime = 1099511628211ULL;
// Stands for a run of characters that fold in ways other than ASCII's own
// (Kelvin sign and long s fold to 'k' and 's'; other letters among
// themselves), and for the separators between names.
constexpr unsigned char kFoldedRun = 0x80;
constexpr unsigned char kSeparator = 0x81;

std::uint64_t Hashed(std::uint64_t hash, unsigned char byte)
{
    return (hash ^ byte) * kHashPrime;
}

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
    std::uint64_t hash = kHashStart;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= stored.size(); ++at) {
        if (at < stored.size() && stored[at] != '\\' && stored[at] != '/')
            continue;
        // Empty and "." names name nothing, as the stored-path conversion
        // skips them.
        const std::string_view name = stored.substr(start, at - start);
        start = at + 1;
        if (name.empty() || name == ".")
            continue;
        hash = Hashed(hash, kSeparator);
        bool inRun = false;
        for (const char c : name) {
            auto byte = static_cast<unsigned char>(c);
            if (byte >= 'A' && byte <= 'Z')
                byte = static_cast<unsigned char>(byte - 'A' + 'a');
            const bool folded = byte >= 0x80 || byte == 'k' || byte == 's';
            if (folded && inRun)
                continue;
            inRun = folded;
            hash = Hashed(hash, folded ? kFoldedRun : byte);
        }
    }
    return hash;
}
