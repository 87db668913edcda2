#include "platform/gfx/PictureResource.h"

#include <QString>

namespace gfx {

QImage LoadPictureResource(int id)
{
    // A negative id would name no file; it must not find "-1.png" either.
    if (id < 0)
        return {};
    return QImage(QStringLiteral(":/folimo/pictures/%1.png").arg(id));
}

}  // namespace gfx
