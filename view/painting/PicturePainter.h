#pragma once

#include "platform/FlGeometry.h"
#include "view/rendering/DrawLog.h"
#include "view/imaging/ItemPictureCache.h"
#include "view/imaging/PlaceholderPictureCache.h"
#include "view/proxy/ViewProxySetup.h"

#include <string>

class CFLItemImage;
class CFLItemPhoto;
class CFLItemShadowImage;
class CFLTrackerPhotoFrame;
namespace gfx {
class Dc;
class Graphics;
}  // namespace gfx

// Pictures, photo frames and shadow pictures, drawn from the pictures their
// items hold, each turned and mirrored with its tracker; pictures outside
// the area being painted are skipped. It draws for the adapter that owns
// it, with that adapter's setup, and keeps the drawable copies of the
// pictures and the log of pictures drawn at high quality. 1 when done (also
// when there is nothing to draw); kCmdMissing without window, maps, item,
// tracker, picture or Dc; kCmdDrawingFailed when drawing fails.
class PicturePainter {
public:
    explicit PicturePainter(const ViewProxySetup& setup) : setup_(setup) {}

    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

    // A picture grown by a small bleed; at high quality the draw log tells
    // how it went.
    int DrawImage(gfx::Dc* dc, CFLItemImage* item);
    // A photo frame with its photo, or empty when `photo` is null: on screen
    // with the editing aids a grey stand-in shaped by its cut-out, in output
    // nothing.
    int DrawPhotoFrame(gfx::Dc* dc, CFLItemPhoto* photo, CFLTrackerPhotoFrame* frame);
    int DrawShadowImage(gfx::Dc* dc, CFLItemShadowImage* item);

private:
    // DrawImage without its log: a failure that the log names leaves its
    // line in `failure`.
    int DrawImageItem(gfx::Dc* dc, CFLItemImage* item, std::string* failure);
    // `target` in view units about the origin.
    int DrawFramePlaceholder(gfx::Graphics& graphics, const gfx::Dc& dc, const FlRect& target,
                             const std::string& cutOutPath, int transparency);

    const ViewProxySetup& setup_;
    ItemPictureCache itemPictures_;
    PlaceholderPictureCache placeholders_;
    DrawLog drawLog_;
};
