/*
 * Gives each LittleCMS profile handle a single owner and builds three RGB profiles in memory. The
 * built-in ones are made once per process and kept as bytes; each request opens a handle of its
 * own from them. Bytes and text are fetched in two calls, the first asking only for the size. A
 * handle that could not be opened is null, and Bytes and Description answer it with an empty
 * result.
 */
#include "platform/ColourProfile.h"

#include <lcms2.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

namespace {

// Chromaticities of the published colour-space definitions; all three use the
// D65 white point.
constexpr cmsCIExyY kWhiteD65{0.3127, 0.3290, 1.0};
constexpr cmsCIExyYTRIPLE kAdobeRgbPrimaries{{0.6400, 0.3300, 1.0}, {0.2100, 0.7100, 1.0}, {0.1500, 0.0600, 1.0}};
constexpr cmsCIExyYTRIPLE kAppleRgbPrimaries{{0.6250, 0.3400, 1.0}, {0.2800, 0.5950, 1.0}, {0.1550, 0.0700, 1.0}};
// 563 / 256 is 2.19921875, the exact gamma of the Adobe RGB definition rather than a rounded 2.2.
constexpr double kAdobeRgbGamma = 563.0 / 256.0;
constexpr double kAppleRgbGamma = 1.8;

// The tag gets its own copy of the text, so the MLU is freed here. If it cannot be allocated, the
// tag stays as it was and the profile remains usable.
void SetText(cmsHPROFILE profile, cmsTagSignature tag, const char* text)
{
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    if (!mlu)
        return;
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(profile, tag, mlu);
    cmsMLUfree(mlu);
}

cmsHPROFILE MakeGammaProfile(const cmsCIExyYTRIPLE& primaries, double gamma, const char* description)
{
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    if (!curve)
        return nullptr;
    // The three channels share one curve. The profile copies it, so it is freed once, whether or
    // not the profile was made.
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&kWhiteD65, &primaries, curves);
    cmsFreeToneCurve(curve);
    if (profile) {
        SetText(profile, cmsSigProfileDescriptionTag, description);
        SetText(profile, cmsSigCopyrightTag, "No copyright, use freely");
    }
    return profile;
}

cmsHPROFILE MakeColourSpaceProfile(int space)
{
    switch (space) {
    case kColourSpaceSrgb:
        return cmsCreate_sRGBProfile();
    case kColourSpaceAdobeRgb:
        return MakeGammaProfile(kAdobeRgbPrimaries, kAdobeRgbGamma, "Adobe RGB (1998)");
    case kColourSpaceAppleRgb:
        return MakeGammaProfile(kAppleRgbPrimaries, kAppleRgbGamma, "Apple RGB");
    default:
        return nullptr;
    }
}

// A built-in profile's bytes with a fixed creation date. LittleCMS stamps a
// new profile with the time it was made, so without this the same colour
// space would give other bytes every second: files written a moment apart
// would not carry the same profile, and embedded-profile copies named by
// their digest would pile up.
std::vector<std::uint8_t> ColourSpaceProfileBytes(int space)
{
    cmsHPROFILE made = MakeColourSpaceProfile(space);
    if (!made)
        return {};
    cmsUInt32Number size = 0;
    std::vector<std::uint8_t> bytes;
    // Without a buffer the call only reports the size. If the second call fails, the half-filled
    // buffer is dropped, so the caller sees either a whole profile or nothing.
    if (cmsSaveProfileToMem(made, nullptr, &size) && size > 0) {
        bytes.resize(size);
        if (!cmsSaveProfileToMem(made, bytes.data(), &size))
            bytes.clear();
    }
    cmsCloseProfile(made);
    // An ICC header keeps its creation date in bytes 24 to 35, as six big-endian 16-bit numbers:
    // 0x07, 0xD4 is the year 2004. Fewer than 36 bytes are left alone.
    constexpr std::size_t kDateOffset = 24;
    constexpr std::uint8_t kDate[12] = {0x07, 0xD4, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};  // 2004-01-01 00:00:00
    if (bytes.size() >= kDateOffset + sizeof kDate)
        std::copy(std::begin(kDate), std::end(kDate), bytes.begin() + kDateOffset);
    return bytes;
}

}  // namespace

ColourProfile::~ColourProfile()
{
    if (handle_)
        cmsCloseProfile(handle_);
}

// The source is left null, so its destructor closes nothing and the handle is closed once.
ColourProfile::ColourProfile(ColourProfile&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr))
{
}

ColourProfile& ColourProfile::operator=(ColourProfile&& other) noexcept
{
    // Without this test a self-assignment would close the handle and then keep it.
    if (this != &other) {
        if (handle_)
            cmsCloseProfile(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

ColourProfile ColourProfile::FromBytes(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return {};
    // LittleCMS copies the block, so the bytes need not outlive this call. Data it cannot open
    // gives a null handle, hence an empty profile.
    return ColourProfile(cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
}

ColourProfile ColourProfile::FromFile(const std::string& path)
{
    return ColourProfile(cmsOpenProfileFromFile(path.c_str(), "r"));
}

ColourProfile ColourProfile::ForColourSpace(int space)
{
    // Built on the first call, which C++ guards against concurrent entry. The order here must
    // match the indexes in the switch below.
    static const std::vector<std::uint8_t> profiles[] = {
        ColourSpaceProfileBytes(kColourSpaceSrgb), ColourSpaceProfileBytes(kColourSpaceAdobeRgb),
        ColourSpaceProfileBytes(kColourSpaceAppleRgb)};
    switch (space) {
    case kColourSpaceSrgb:
        return FromBytes(profiles[0]);
    case kColourSpaceAdobeRgb:
        return FromBytes(profiles[1]);
    case kColourSpaceAppleRgb:
        return FromBytes(profiles[2]);
    default:
        return {};
    }
}

std::vector<std::uint8_t> ColourProfile::Bytes() const
{
    cmsUInt32Number size = 0;
    if (!handle_ || !cmsSaveProfileToMem(handle_, nullptr, &size) || size == 0)
        return {};
    std::vector<std::uint8_t> bytes(size);
    if (!cmsSaveProfileToMem(handle_, bytes.data(), &size))
        return {};
    bytes.resize(size);
    return bytes;
}

std::u16string ColourProfile::Description() const
{
    if (!handle_)
        return {};
    const cmsUInt32Number bytes = cmsGetProfileInfo(handle_, cmsInfoDescription, "en", "US", nullptr, 0);
    if (bytes < sizeof(wchar_t))
        return {};
    // The size is in bytes and includes the terminator: with a 4-byte wchar_t, "sRGB" reports 20
    // bytes and gives 5 characters, the last of which ends the loop below.
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    cmsGetProfileInfo(handle_, cmsInfoDescription, "en", "US", text.data(), bytes);
    std::u16string result;
    for (const wchar_t c : text) {
        if (c == L'\0')
            break;
        // Beyond 0xFFFF a character becomes a surrogate pair: U+1F600 leaves v = 0xF600, giving
        // 0xD83D and 0xDE00. Where wchar_t has 16 bits this branch is not reached and existing
        // pairs pass through unchanged.
        if (static_cast<std::uint32_t>(c) > 0xFFFF) {
            const std::uint32_t v = static_cast<std::uint32_t>(c) - 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(c));
        }
    }
    return result;
}

}  // namespace platform
