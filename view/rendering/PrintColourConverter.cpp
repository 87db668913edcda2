/*
 * Holds a pair of colour profiles, from a working space to sRGB, and converts drawn pieces with
 * them. The factory is the way to get an object, and it returns one only when both profiles could
 * be loaded.
 */
#include "view/rendering/PrintColourConverter.h"

#include "platform/ColourProfiles.h"

#include <utility>

using platform::ColourProfile;

PrintColourConverter::PrintColourConverter(ColourProfile source, ColourProfile target)
    : source_(std::move(source)), target_(std::move(target))
{
}

std::unique_ptr<PrintColourConverter> PrintColourConverter::ForWorkingSpace(int space)
{
    if (space == platform::kColourSpaceNone || space == platform::kColourSpaceSrgb)
        return nullptr;
    ColourProfile source = ColourProfile::ForColourSpace(space);
    ColourProfile target = ColourProfile::ForColourSpace(platform::kColourSpaceSrgb);
    if (source.IsNull() || target.IsNull())
        return nullptr;
    return std::unique_ptr<PrintColourConverter>(new PrintColourConverter(std::move(source), std::move(target)));
}

QImage PrintColourConverter::Convert(const QImage& piece) const
{
    QImage converted = platform::ColourProfiles::Convert(piece, source_, target_);
    // A failed conversion yields a null image; the unconverted piece is passed on instead, so the
    // output shows shifted colours rather than a gap.
    return converted.isNull() ? piece : converted;
}
