#pragma once

#include "common/FlLogFont.h"

#include <cstdint>
#include <string>

// Where the default fonts come from: the application's font table, which the
// user interface registers at start-up.
class DefaultFontSource {
public:
    struct Face {
        std::string name;
        std::uint8_t charSet = 0;
        std::uint8_t pitchAndFamily = 0;
    };

    virtual ~DefaultFontSource() = default;
    // The Japanese or the Western default font; false when there is none.
    virtual bool GetDefaultFace(bool japanese, Face* out) const = 0;
};

// The source stays the caller's; nullptr removes it.
void SetDefaultFontSource(const DefaultFontSource* source);

// The face used while no source is registered or the source has no default.
inline constexpr const char* kFallbackFontFace = "DejaVu Sans";

// Whether the system's language is Japanese: new text then takes the
// Japanese default font.
bool IsJapaneseSystem();

// The font record for new text: 24 high, stroke precisions, draft quality,
// and the face of the application's default font (the Japanese one on a
// Japanese system). Always true.
bool GetDefaultLogFont(FlLogFont* out);
