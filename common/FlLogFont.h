#pragma once

#include <cstdint>
#include <string>

// The font record of a text item as the text code creates and stores it.
// Heights are in logical units; the face name is UTF-8.
struct FlLogFont {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName;
    friend bool operator==(const FlLogFont&, const FlLogFont&) = default;
};

// Precision and quality values the default record uses.
inline constexpr std::uint8_t kOutStrokePrecision = 3;
inline constexpr std::uint8_t kClipStrokePrecision = 2;
inline constexpr std::uint8_t kDraftQuality = 1;
