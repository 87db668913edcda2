#include "common/DibOntoDc.h"

#include "common/DibConversion.h"
#include "platform/gfx/Dc.h"

bool StretchDibOntoDc(gfx::Dc* dc, int x, int y, int width, int height, int xSource, int ySource,
                      int sourceWidth, int sourceHeight, const DibInfoHeader* dib, std::size_t bytes)
{
    if (!dc)
        return false;
    const QImage picture = DibToImage(dib, bytes);
    if (picture.isNull())
        return false;
    const int top = dib->biHeight > 0 ? picture.height() - ySource - sourceHeight : ySource;
    return dc->StretchImage(x, y, width, height, picture, xSource, top, sourceWidth, sourceHeight);
}
