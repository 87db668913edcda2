#pragma once

#include "common/CFLFontData.h"
#include "common/DefaultLogFont.h"
#include "platform/gfx/FontFamilies.h"

#include <vector>

// The installed outline font families in name order, with a Western and a
// Japanese default family chosen from fixed candidates. Built once; fonts
// installed later are not seen. New text takes its face from here.
class CFLFontTable : public DefaultFontSource {
public:
    // "@" families (vertical writing) and bitmap families are left out.
    explicit CFLFontTable(const std::vector<gfx::FontFamily>& families);

    // The Japanese or the Western default's index; -1 when there is none.
    int GetDefaultFontIndex(bool japanese) const;
    // NULL for an index out of range.
    const CFLFontData* GetFontData(int index) const;
    int GetCount() const { return static_cast<int>(families_.size()); }
    // The index of the family of exactly that name; -1 when not listed.
    int FindFont(const QString& faceName) const;

    // The order of the table: letter case first ignored, then deciding.
    static int CompareFaceNames(const QString& a, const QString& b);

    bool GetDefaultFace(bool japanese, Face* out) const override;

private:
    int ChooseDefault(const std::vector<QString>& candidates, std::uint8_t charSet) const;

    std::vector<CFLFontData> families_;
    int westernDefault_ = -1;
    int japaneseDefault_ = -1;
};
