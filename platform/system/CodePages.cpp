#include "platform/system/CodePages.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <utility>

namespace platform {
namespace {

// The byte order is spelled out because under plain "UTF-16" iconv may write or expect a byte
// order mark.
constexpr const char* kUtf16Name =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Only builds the name, such as "CP932" for 932; whether iconv knows it shows when the converter
// is opened.
std::string IconvName(unsigned codePage)
{
    switch (codePage) {
    case CodePages::kSystem:
    case CodePages::kUtf8:
        return "UTF-8";
    default:
        return "CP" + std::to_string(codePage);
    }
}

// Opening a converter costs more than converting a short text, so each thread
// keeps the ones it used. iconv descriptors must not be shared between threads.
class ConverterCache {
public:
    ~ConverterCache()
    {
        for (auto& [key, cd] : converters_)
            if (cd != kNoConverter)
                iconv_close(cd);
    }

    iconv_t Get(unsigned codePage, bool toUtf16)
    {
        const auto key = std::make_pair(codePage, toUtf16);
        auto it = converters_.find(key);
        if (it == converters_.end()) {
            const std::string name = IconvName(codePage);
            iconv_t cd = toUtf16 ? iconv_open(kUtf16Name, name.c_str())
                                 : iconv_open(name.c_str(), kUtf16Name);
            // A failed open is stored too, so an unknown code page is looked up once per thread
            // and not on every call.
            it = converters_.emplace(key, cd).first;
        }
        // An earlier conversion may have stopped midway and left a shift state behind, which would
        // garble the next text.
        if (it->second != kNoConverter)
            iconv(it->second, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return it->second;
    }

private:
    std::map<std::pair<unsigned, bool>, iconv_t> converters_;
};

iconv_t Converter(unsigned codePage, bool toUtf16)
{
    thread_local ConverterCache cache;
    return cache.Get(codePage, toUtf16);
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Runs iconv over the whole input, growing the output as needed. On a bad
// sequence `skip` tells how many input bytes to pass over and `substitute`
// appends the stand-in character; without substitution the conversion fails.
template <typename Unit, typename Skip>
bool Convert(unsigned codePage, bool toUtf16, const char* in, std::size_t inBytes,
             CodePages::Unmappable policy, const std::basic_string<Unit>& substitute, Skip skip,
             std::basic_string<Unit>* out)
{
    if (!out)
        return false;
    // Empty input succeeds before a converter is sought, hence even for a code page that is not
    // available.
    if (inBytes == 0) {
        out->clear();
        return true;
    }
    iconv_t cd = Converter(codePage, toUtf16);
    if (cd == kNoConverter)
        return false;

    std::basic_string<Unit> result;
    // A first guess in units, not bytes; when it proves too small, the E2BIG branch enlarges it.
    result.resize(inBytes + 4);
    std::size_t used = 0;  // units written into result

    char* inPtr = const_cast<char*>(in);
    std::size_t inLeft = inBytes;
    while (true) {
        // Worked out afresh each round, because a resize may have moved the buffer.
        char* outPtr = reinterpret_cast<char*>(result.data() + used);
        std::size_t outLeft = (result.size() - used) * sizeof(Unit);
        const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        used = static_cast<std::size_t>(reinterpret_cast<Unit*>(outPtr) - result.data());
        if (rc != static_cast<std::size_t>(-1)) {
            if (inLeft == 0)
                break;
            continue;
        }
        // iconv has already advanced the input past what it converted, so the next round carries
        // on from there with nothing done twice.
        if (errno == E2BIG) {
            result.resize(result.size() * 2 + 16);
            continue;
        }
        if ((errno != EILSEQ && errno != EINVAL) || policy == CodePages::Unmappable::Fail)
            return false;
        // Bounded by what is left, so that the count cannot wrap below zero.
        const std::size_t n = std::min(skip(inPtr, inLeft), inLeft);
        inPtr += n;
        inLeft -= n;
        if (result.size() - used < substitute.size())
            result.resize(result.size() * 2 + 16);
        result.replace(used, substitute.size(), substitute);
        used += substitute.size();
        if (inLeft == 0)
            break;
    }
    // Cuts off the part of the buffer that was never filled.
    result.resize(used);
    *out = std::move(result);
    return true;
}

}  // namespace

bool CodePages::IsAvailable(unsigned codePage)
{
    // iconv opens each direction separately, so both must succeed.
    return Converter(codePage, true) != kNoConverter && Converter(codePage, false) != kNoConverter;
}

bool CodePages::ToUtf16(std::string_view text, unsigned codePage, Unmappable policy,
                        std::u16string* out)
{
    // Skips one byte at a time, so a text ending in the UTF-8 bytes E2 82 gets two U+FFFD, one for
    // each byte.
    return Convert(codePage, true, text.data(), text.size(), policy, std::u16string(1, u'\uFFFD'),
                   [](const char*, std::size_t) { return std::size_t{1}; }, out);
}

bool CodePages::FromUtf16(std::u16string_view text, unsigned codePage, Unmappable policy,
                          std::string* out)
{
    // A character outside the BMP is one character: skip both of its units.
    auto skip = [](const char* at, std::size_t left) {
        // The units start as zero, so when only one is left the second cannot pass for a low
        // surrogate. D83D DE00 skips four bytes and becomes one '?'; D83D alone skips two.
        char16_t units[2] = {};
        std::memcpy(units, at, std::min(left, sizeof units));
        const bool pair = left >= 4 && IsHighSurrogate(units[0]) && IsLowSurrogate(units[1]);
        return std::size_t{pair ? 4u : 2u};
    };
    return Convert(codePage, false, reinterpret_cast<const char*>(text.data()),
                   text.size() * sizeof(char16_t), policy, std::string(1, '?'), skip, out);
}

}  // namespace platform
