#pragma once

#include "platform/FlGeometry.h"
#include "view/imaging/DrawablePictureCache.h"
#include "view/proxy/ViewProxySetup.h"

struct BgInfo;
namespace gfx {
class Dc;
}

// The page under its items: the grey surround with the page's drop shadow
// and border (with the editing aids), the white page, its background colour
// or picture, and the centre line of a spread. It draws for the adapter that
// owns it, with that adapter's setup.
class PageBackgroundPainter {
public:
    explicit PageBackgroundPainter(const ViewProxySetup& setup) : setup_(setup) {}

    PageBackgroundPainter(const PageBackgroundPainter&) = delete;
    PageBackgroundPainter& operator=(const PageBackgroundPainter&) = delete;

    // On `dc` or the window's own Dc; rectangles in view units. A page
    // without background record gets the plain page. 1; kCmdMissing without
    // Dc or for an image background without picture; kCmdDrawingFailed when
    // the picture cannot be drawn or has no physical size.
    int DrawBackground(gfx::Dc* dc, const BgInfo* background, const FlRect& pageRect, const FlRect& clientRect);
    // A solid line down the middle of the page, from its top to its bottom.
    void DrawSpreadLine(gfx::Dc& dc, const FlRect& pageRect) const;

private:
    int DrawBackgroundPicture(gfx::Dc& dc, const BgInfo& background, const FlRect& pageRect);

    const ViewProxySetup& setup_;
    DrawablePictureCache backgroundPicture_;
};
