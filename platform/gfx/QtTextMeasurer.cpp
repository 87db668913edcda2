#include "platform/gfx/QtTextMeasurer.h"

#include <QFontMetricsF>

namespace gfx {
namespace {

constexpr int kReferencePixels = 1000;

}  // namespace

QFont QtTextMeasurer::ReferenceFont(const Font& font)
{
    QFont qfont(font.family);
    qfont.setPixelSize(kReferencePixels);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setBold(font.style & FontBold);
    qfont.setItalic(font.style & FontItalic);
    qfont.setUnderline(font.style & FontUnderline);
    qfont.setStrikeOut(font.style & FontStrikeout);
    return qfont;
}

double QtTextMeasurer::ReferenceScale(const Font& font)
{
    return font.emSize / double(kReferencePixels);
}

QSizeF QtTextMeasurer::MeasureString(const QString& text, const Font& font) const
{
    const QFontMetricsF metrics(ReferenceFont(font));
    const double scale = ReferenceScale(font);
    return QSizeF(metrics.horizontalAdvance(text) * scale,
                  (metrics.ascent() + metrics.descent()) * scale);
}

float QtTextMeasurer::Ascent(const Font& font) const
{
    return static_cast<float>(QFontMetricsF(ReferenceFont(font)).ascent() * ReferenceScale(font));
}

}  // namespace gfx
