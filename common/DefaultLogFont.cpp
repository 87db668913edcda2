/*
 * Builds the default font record from fixed metrics and a face asked of the registered source,
 * with a built-in face as fallback.
 */
#include "common/DefaultLogFont.h"

#include <QLocale>

namespace {

// Borrowed: it must stay alive until replaced or removed with nullptr.
const DefaultFontSource* g_source = nullptr;

}  // namespace

void SetDefaultFontSource(const DefaultFontSource* source)
{
    g_source = source;
}

bool IsJapaneseSystem() { return QLocale::system().language() == QLocale::Japanese; }

bool GetDefaultLogFont(FlLogFont* out)
{
    if (!out)
        return false;
    *out = FlLogFont{};
    out->height = 24;
    out->outPrecision = kOutStrokePrecision;
    out->clipPrecision = kClipStrokePrecision;
    out->quality = kDraftQuality;

    DefaultFontSource::Face face;
    if (g_source && g_source->GetDefaultFace(IsJapaneseSystem(), &face)) {
        out->faceName = face.name;
        out->charSet = face.charSet;
        out->pitchAndFamily = face.pitchAndFamily;
    } else {
        // The character set and pitch keep FlLogFont's defaults here.
        out->faceName = kFallbackFontFace;
    }
    return true;
}
