#include "common/DibOntoDc.h"

#include "common/DibConversion.h"
#include "platform/gfx/Dc.h"

bool StretchDibOntoDc(gfx::Dc* dc, int x, int y, int width, int height, int xSource, int ySource,
                      int sourceWidth, int sourceHeight, const DibInfoHeader* dib, std::size_t bytes)
{
    if (!dc)
        return false;
    QImage picture = DibToImage(dib, bytes);
    if (picture.isNull())
        return false;
    // Stretching copies the three colour bytes of each pixel; a fourth byte is
    // no opacity here, so it neither darkens nor clears the colour.
    if (picture.hasAlphaChannel())
        picture.reinterpretAsFormat(QImage::Format_RGB32);
    const int top = dib->biHeight > 0 ? picture.height() - ySource - sourceHeight : ySource;
    return dc->StretchImage(x, y, width, height, picture, xSource, top, sourceWidth, sourceHeight);
}
