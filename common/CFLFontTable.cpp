/*
 * Builds a sorted list of the usable font families once, in the constructor, and finds families in
 * it by binary search. Both the sorting and the search rest on CompareFaceNames. The defaults are
 * kept as indexes into the list, so nothing may be inserted or removed after they are chosen.
 */
#include "common/CFLFontTable.h"

#include <algorithm>

namespace {

const std::vector<QString>& WesternCandidates()
{
    // The last two are the outline families a Linux desktop has in place of
    // the first four.
    static const std::vector<QString> names = {
        QStringLiteral("Arial"),       QStringLiteral("Times New Roman"), QStringLiteral("Century"),
        QStringLiteral("Courier New"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
    };
    return names;
}

// FindFont needs an exact match, so the full-width letters are part of these names: a spelling
// with plain "MS" would not be found.
const std::vector<QString>& JapaneseCandidates()
{
    static const std::vector<QString> names = {
        QString::fromUtf8("ＭＳ Ｐゴシック"),
        QString::fromUtf8("ＭＳ ゴシック"),
        QString::fromUtf8("ＭＳ Ｐ明朝"),
        QString::fromUtf8("ＭＳ 明朝"),
    };
    return names;
}

}  // namespace

CFLFontTable::CFLFontTable(const std::vector<gfx::FontFamily>& families)
{
    for (const gfx::FontFamily& family : families) {
        if (family.name.isEmpty() || !family.scalable || family.name.startsWith(QLatin1Char('@')))
            continue;
        CFLFontData data(family.name,
                         family.writesJapanese ? CFLFontData::kShiftJisCharSet : CFLFontData::kAnsiCharSet,
                         family.fixedPitch ? CFLFontData::kFixedPitch : CFLFontData::kVariablePitch,
                         CFLFontData::kTrueType);
        // After every equal name: equal names keep the order they came in.
        const auto at = std::upper_bound(families_.begin(), families_.end(), data,
                                         [](const CFLFontData& a, const CFLFontData& b) {
                                             return CompareFaceNames(a.GetFaceName(), b.GetFaceName()) < 0;
                                         });
        families_.insert(at, std::move(data));
    }
    // Chosen only after the loop, since each insertion could shift the families behind it and make
    // an earlier index point at another one.
    westernDefault_ = ChooseDefault(WesternCandidates(), CFLFontData::kAnsiCharSet);
    japaneseDefault_ = ChooseDefault(JapaneseCandidates(), CFLFontData::kShiftJisCharSet);
}

int CFLFontTable::CompareFaceNames(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    // "Arial" and "arial" are equal in the first comparison, so the second decides. Only identical
    // names answer 0, which lets FindFont tell them apart.
    return folded != 0 ? folded : QString::compare(a, b, Qt::CaseSensitive);
}

int CFLFontTable::ChooseDefault(const std::vector<QString>& candidates, std::uint8_t charSet) const
{
    // The order of the candidates is their rank, and a found one wins whatever its character set;
    // charSet matters only for the fallback below.
    for (const QString& name : candidates) {
        const int found = FindFont(name);
        if (found >= 0)
            return found;
    }
    // Every listed family is an outline family, so the first of the
    // character set is the first TrueType one too.
    const auto first = std::find_if(families_.begin(), families_.end(),
                                    [&](const CFLFontData& f) { return f.GetCharSet() == charSet; });
    return first == families_.end() ? -1 : static_cast<int>(first - families_.begin());
}

int CFLFontTable::GetDefaultFontIndex(bool japanese) const { return japanese ? japaneseDefault_ : westernDefault_; }

const CFLFontData* CFLFontTable::GetFontData(int index) const
{
    return index >= 0 && index < GetCount() ? &families_[static_cast<std::size_t>(index)] : nullptr;
}

int CFLFontTable::FindFont(const QString& faceName) const
{
    const auto at = std::lower_bound(families_.begin(), families_.end(), faceName,
                                     [](const CFLFontData& f, const QString& name) {
                                         return CompareFaceNames(f.GetFaceName(), name) < 0;
                                     });
    // lower_bound gives the first name not less than the wanted one, which may be a later name or
    // the end, so equality is checked too.
    if (at == families_.end() || CompareFaceNames(at->GetFaceName(), faceName) != 0)
        return -1;
    return static_cast<int>(at - families_.begin());
}

bool CFLFontTable::GetDefaultFace(bool japanese, Face* out) const
{
    // A missing default is -1, which GetFontData turns into NULL; the caller's Face is then left
    // as it was.
    const CFLFontData* data = GetFontData(GetDefaultFontIndex(japanese));
    if (!data || !out)
        return false;
    out->name = data->GetFaceName().toStdString();
    out->charSet = data->GetCharSet();
    out->pitchAndFamily = data->GetPitchAndFamily();
    return true;
}
