/*
 * Describes one font family by four values that the constructor sets and no setter changes;
 * CFLFontTable builds these entries and hands out pointers to them.
 */
#pragma once

#include <QString>

#include <cstdint>
#include <utility>

// One font family of the font table.
class CFLFontData {
public:
    static constexpr int kTrueType = 4;
    static constexpr std::uint8_t kAnsiCharSet = 0;
    static constexpr std::uint8_t kShiftJisCharSet = 128;
    static constexpr std::uint8_t kFixedPitch = 1;
    static constexpr std::uint8_t kVariablePitch = 2;

    CFLFontData(QString faceName, std::uint8_t charSet, std::uint8_t pitchAndFamily, int fontType)
        : faceName_(std::move(faceName)), charSet_(charSet), pitchAndFamily_(pitchAndFamily), fontType_(fontType)
    {
    }

    const QString& GetFaceName() const { return faceName_; }
    std::uint8_t GetCharSet() const { return charSet_; }
    std::uint8_t GetPitchAndFamily() const { return pitchAndFamily_; }
    int GetFontType() const { return fontType_; }

private:
    QString faceName_;
    std::uint8_t charSet_;
    // CFLFontTable puts in one of the two pitch values alone, so its entries carry no family bits
    // here.
    std::uint8_t pitchAndFamily_;
    int fontType_;
};
