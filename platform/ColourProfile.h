#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Working colour spaces by their preference numbers.
inline constexpr int kColourSpaceNone = 0;
inline constexpr int kColourSpaceSrgb = 1;
inline constexpr int kColourSpaceAdobeRgb = 2;
inline constexpr int kColourSpaceAppleRgb = 3;

// One opened ICC profile; closes it when destroyed. An empty one stands for a
// profile that could not be had.
class ColourProfile {
public:
    ColourProfile() = default;
    ~ColourProfile();
    ColourProfile(ColourProfile&& other) noexcept;
    ColourProfile& operator=(ColourProfile&& other) noexcept;
    ColourProfile(const ColourProfile&) = delete;
    ColourProfile& operator=(const ColourProfile&) = delete;

    static ColourProfile FromBytes(const std::vector<std::uint8_t>& bytes);
    static ColourProfile FromFile(const std::string& path);
    // sRGB, Adobe RGB (1998) and Apple RGB are built in; other numbers give
    // an empty profile.
    static ColourProfile ForColourSpace(int space);

    bool IsNull() const { return handle_ == nullptr; }
    // The profile as ICC file bytes; empty for an empty profile.
    std::vector<std::uint8_t> Bytes() const;
    // The profile's own description in English; empty when it has none.
    std::u16string Description() const;

    // The LittleCMS profile handle, for the colour conversions.
    void* Handle() const { return handle_; }

private:
    explicit ColourProfile(void* handle)
        : handle_(handle)
    {
    }

    void* handle_ = nullptr;
};

}  // namespace platform
