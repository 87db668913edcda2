/*
 * Draws photo frames, images and shadows. Each takes angle and flip from a tracker, takes the Dc,
 * sets the graphics up about a centre and asks PictureShows before it asks itemPictures_ for
 * pixels, so a picture outside the painted area costs no conversion. That cache is a member,
 * shared by the three and kept between calls. DrawImage wraps DrawImageItem with a log in high
 * quality; an empty photo frame ends in DrawFramePlaceholder instead of a picture.
 */
#include "view/painting/PicturePainter.h"

#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemImage.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemShadowImage.h"
#include "model/items/ItemKind.h"
#include "model/records/ColorRGB.h"
#include "model/records/CutOutAttr.h"
#include "model/records/ShadowAttr.h"
#include "model/records/StrokeAttr.h"
#include "platform/RealToInt.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Graphics.h"
#include "view/painting/DrawingSetup.h"
#include "view/painting/DrawingUtilities.h"
#include "view/imaging/ImagingHelpers.h"
#include "view/painting/ItemDcScope.h"
#include "view/window/ViewMapping.h"
#include "view/trackers/CFLTrackerImgFrame.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Pictures overlap their frame's edge by this much along the longer side, in
// page units, so that no seam shows between picture and frame.
constexpr int kImageBleed = 30;
// The stroke of a photo frame reaches this far (page units) under the photo.
constexpr int kFrameLineOverlap = 10;
constexpr int kPlaceholderTransparency = 60;

// A picture's target as given: a rectangle that runs down the y-up view
// units keeps the picture upright.
QRectF PictureTarget(const FlRect& r)
{
    return QRectF(r.left, r.top, static_cast<double>(r.right) - r.left, static_cast<double>(r.bottom) - r.top);
}

// Whether a picture drawn into `target` (world units of the graphics, turned
// with it) reaches a pixel of the area being painted, its anti-aliased edge
// taken in. A repaint of one frame's area, or a page zoomed in, leaves most
// pictures outside that area; those are neither drawn nor made drawable,
// which for a picture in another pixel layout means a converted copy of all
// its pixels.
bool PictureShows(const gfx::Graphics& graphics, const FlRect& target)
{
    // The determinant is the factor by which areas scale, so its root is the device pixels per
    // world unit. A determinant of 0.01 gives 0.1 pixels per unit, so one pixel is 10 units and
    // the target is widened by 10 on each side.
    const double pixel = 1 / std::sqrt(std::abs(graphics.WorldToDevice().determinant()));
    // A world transform without area makes this infinite; the answer is then yes, so that a
    // picture is drawn for nothing rather than left out.
    if (!std::isfinite(pixel))
        return true;
    return graphics.IsVisible(Outline(target).adjusted(-pixel, -pixel, pixel, pixel));
}

// Device pixels per picture pixel when `source` is drawn into `target`
// (world units), along the side that is shrunk least.
double DeviceScale(const gfx::Graphics& graphics, const QRectF& target, const QRectF& source)
{
    const double perWorld = std::sqrt(std::abs(graphics.WorldToDevice().determinant()));
    if (!std::isfinite(perWorld) || source.isEmpty())
        return 1;
    // A 2000 by 2000 picture drawn into 1000 by 500 units at 0.1 pixels per unit has the ratios
    // 0.5 and 0.25; the larger gives 0.05.
    return perWorld * std::max(std::abs(target.width()) / source.width(), std::abs(target.height()) / source.height());
}

// The rectangle grown by the bleed: the full bleed along the longer side,
// proportionally less along the shorter, so the picture keeps its aspect.
FlRect WithBleed(const FlRect& rect)
{
    const double w = std::abs(static_cast<double>(rect.right) - rect.left);
    const double h = std::abs(static_cast<double>(rect.bottom) - rect.top);
    // A rectangle 600 wide and 300 high has q = 0.5 and grows by 30 across and 15 up and down. No
    // width would divide by zero, so DrawImageItem turns back rectangles without area before it
    // comes here.
    const double q = h / w;
    const int ex = static_cast<int>(kImageBleed * (q > 1 ? 1 / q : 1));
    const int ey = static_cast<int>(kImageBleed * std::min(q, 1.0));
    FlRect grown = rect;
    // Sorted first, so that the offsets move each edge outwards whichever corner the tracker named
    // first.
    NormalizeModelRect(grown);
    return {grown.left - ex, grown.top - ey, grown.right + ex, grown.bottom + ey};
}

std::string Formatted(const char* format, auto... values)
{
    // Longer text is cut to 159 characters and still ends with a zero.
    char line[160];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

}  // namespace

// The frame's stroke is drawn first and the photo over it, so the photo hides the part of the pen
// that lies under it. Without a photo there is the placeholder, for the screen with editing aids
// only; other output leaves an empty frame out altogether, before the window or maps are looked
// at.
int PicturePainter::DrawPhotoFrame(gfx::Dc* dc, CFLItemPhoto* photo, CFLTrackerPhotoFrame* frame)
{
    const bool output = setup_.outputKind != kViewOutputScreen;
    if (output && !photo)
        return kCmdOk;
    if (!setup_.viewWindow || !setup_.HasMaps() || !frame)
        return kCmdMissing;
    FlRect rect;
    float angle = 0;
    if (!frame->GetRect(&rect) || !frame->GetAngle(&angle))
        return kCmdMissing;
    if (photo) {
        int rotation = 0;
        photo->GetRotation(&rotation);
        // The photo's own rotation adds to the frame's angle, and the stroke turns with it, as
        // both are drawn under one transform.
        angle += static_cast<float>(rotation);
    }
    const FlPoint centre = setup_.pageToView->MapPoint(GetRectCenter(rect));
    int flip = 0;
    frame->GetFlip(&flip);
    const FlRect frameView = Moved(setup_.pageToView->MapRect(rect), Negated(centre));

    CutOutAttr cutOut;
    const bool hasCutOut = frame->GetCutOut(&cutOut) == 1 && !cutOut.path.empty();
    StrokeAttr stroke;
    frame->GetStroke(&stroke);
    const int overlap = setup_.pageToView->ScaleSize(kFrameLineOverlap, kFrameLineOverlap).cx;

    std::int16_t frameTransparency = 0;
    const bool transparencyRead = frame->GetTransparency(&frameTransparency) == 1;
    std::shared_ptr<gfx::Bitmap> bitmap;
    FlRect target = frameView;
    FlRect source;
    int transparency = frameTransparency;
    if (photo) {
        FlRect placed;
        FlRect visible;
        photo->GetBitmap(&bitmap);
        // A photo read with its page names its record only; its picture is
        // loaded when it is first drawn, once the job's database is there,
        // and made as a page switch makes it: cropped, cut out and filtered
        // by its retouch record, with its shadow.
        if (!bitmap) {
            frame->RestoreBitmaps();
            photo->GetBitmap(&bitmap);
        }
        if (!bitmap)
            return kCmdMissing;
        if (!photo->ComputeFit(&placed, &visible, &source))
            return kCmdDrawingFailed;
        // The target is the photo's visible part but the centre stays the frame's, so a photo that
        // fills part of the frame still turns about the frame's middle.
        target = Moved(setup_.pageToView->MapRect(visible), Negated(centre));
    } else {
        // A frame transparency of 100 gives 60 + 100 / 5 = 80; one that cannot be read gives 60.
        transparency = kPlaceholderTransparency + (transparencyRead ? frameTransparency / 5 : 0);
    }

    ItemDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* onDc = scope.Get();
    if (!onDc)
        return kCmdMissing;
    gfx::Graphics graphics(*onDc);
    FlRect bounds;
    // Asked before SetUpItemGraphics: the bounds are in plain view units, and once the world is
    // turned and moved to the centre they would be tested in the wrong place.
    const bool visibleOnDevice = !photo && frame->GetBoundingRect(&bounds, true)
                                 && graphics.IsVisible(Outline(setup_.pageToView->MapRect(bounds)));
    if (!SetUpItemGraphics(graphics, setup_.pageScale, kPhotoFramePreset, angle, centre, flip))
        return kCmdDrawingFailed;

    if (stroke.needStroke == 1 && (!output || bitmap)) {
        const int p = setup_.pageToView->ScaleSize(stroke.thickness, stroke.thickness).cx;
        const int k = overlap - p / 2;
        const QRectF box = Outline(target).adjusted(k, k, -k, -k);
        const gfx::Pen pen = MakePen(MakeArgb(stroke.color, transparency), static_cast<float>(overlap + p),
                                     stroke.type);
        if (graphics.DrawRectangle(pen, box) != gfx::Status::Ok)
            return kCmdDrawingFailed;
    }
    if (photo) {
        // Set after the stroke, so the frame's line keeps the preset's modes.
        if (setup_.highQuality) {
            graphics.SetSmoothingMode(gfx::SmoothingMode::HighQuality);
            graphics.SetPixelOffsetMode(gfx::PixelOffsetMode::HighQuality);
            graphics.SetInterpolationMode(gfx::InterpolationMode::HighQualityBicubic);
        }
        if (!PictureShows(graphics, target))
            return kCmdOk;
        const QRectF drawn = PictureTarget(target);
        // The cache answers with a picture and the rectangle to take from it, so the draw below
        // uses part.source and not the original source.
        const ItemPictureCache::Part part = itemPictures_.GetScaled(
            bitmap, Outline(source), DeviceScale(graphics, drawn, Outline(source)), setup_.highQuality);
        if (part.picture.isNull() || graphics.DrawImage(part.picture, drawn, part.source) != gfx::Status::Ok)
            return kCmdDrawingFailed;
        return kCmdOk;
    }
    if (output || !setup_.showEditingAids || !visibleOnDevice)
        return kCmdOk;
    return DrawFramePlaceholder(graphics, *onDc, target, hasCutOut ? cutOut.path : std::string(), transparency);
}

int PicturePainter::DrawFramePlaceholder(gfx::Graphics& graphics, const gfx::Dc& dc, const FlRect& target,
                                         const std::string& cutOutPath, int transparency)
{
    if (cutOutPath.empty()) {
        const gfx::Brush brush{MakeArgb(kPlaceholderGrey, transparency)};
        return graphics.FillRectangle(brush, Outline(target)) == gfx::Status::Ok ? kCmdOk : kCmdDrawingFailed;
    }
    // The shape is made for the pixels the target covers. A y-up target has a negative height,
    // hence the absolute values.
    const FlSize pixels = dc.LPtoDP(FlSize{target.right - target.left, target.bottom - target.top});
    const QImage shape = placeholders_.Get(cutOutPath, std::abs(pixels.cx), std::abs(pixels.cy), transparency);
    // A shape that cannot be made leaves the frame empty without a failure.
    if (shape.isNull())
        return kCmdOk;
    const QRectF source(0, 0, shape.width(), shape.height());
    return graphics.DrawImage(shape, PictureTarget(target), source) == gfx::Status::Ok ? kCmdOk : kCmdDrawingFailed;
}

int PicturePainter::DrawImage(gfx::Dc* dc, CFLItemImage* item)
{
    // Without high quality the log is not touched and no failure text is kept. Otherwise Begin is
    // followed by exactly one of Finish or Fail.
    if (!setup_.highQuality)
        return DrawImageItem(dc, item, nullptr);
    drawLog_.Begin();
    std::string failure;
    const int result = DrawImageItem(dc, item, &failure);
    if (result == kCmdOk)
        drawLog_.Finish();
    else
        drawLog_.Fail(failure);
    return result;
}

int PicturePainter::DrawImageItem(gfx::Dc* dc, CFLItemImage* item, std::string* failure)
{
    const auto fail = [failure](int code, std::string line) {
        if (failure)
            *failure = std::move(line);
        return code;
    };
    if (!setup_.viewWindow || !setup_.HasMaps())
        return fail(kCmdMissing, "NULL Error");
    if (!item)
        return fail(kCmdMissing, "Item NULL Error");
    CFLAbstractTracker* tracker = item->GetTracker();
    // Tested before the cast, so the log can tell a missing tracker from one of another class.
    if (!tracker)
        return fail(kCmdMissing, "Tracker NULL Error");
    auto* frame = dynamic_cast<CFLTrackerImgFrame*>(tracker);
    if (!frame)
        return fail(kCmdMissing, "dynamic_cast Error");
    FlRect rect;
    float angle = 0;
    if (!frame->GetRect(&rect) || !frame->GetAngle(&angle))
        return fail(kCmdDrawingFailed, "Get Rect Or Degree Error");
    // A picture without area has nothing to show, and no aspect to keep.
    if (rect.left == rect.right || rect.top == rect.bottom)
        return kCmdOk;

    ItemDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return fail(kCmdMissing, "NULL Error");
    int flip = 0;
    frame->GetFlip(&flip);
    gfx::Graphics graphics(*scope.Get());
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale,
                              setup_.highQuality ? kHighQualityImagePreset : kScreenImagePreset))
        return kCmdDrawingFailed;

    FlRect destination = WithBleed(rect);
    double turn = angle;
    int turnFlip = flip;
    int quarterTurn = 0;
    FlRect turnedBounds;
    // A layout frame covers the page at a right angle; printed, the picture
    // itself is turned instead of the world, so that its pixels stay sharp.
    if (setup_.highQuality && item->GetKind() == kItemLayoutFrame && (angle == 90.0f || angle == 270.0f)
        && GetRotatedBounds(destination.left, destination.top, destination.right, destination.bottom, angle,
                            &turnedBounds, nullptr)) {
        // Turn and flip leave the world transform together, as GetTurned below puts both into the
        // pixels; either one left here would be applied twice. An angle of 89.9, or bounds that
        // cannot be had, keeps the ordinary path.
        quarterTurn = static_cast<int>(angle);
        destination = turnedBounds;
        turn = 0;
        turnFlip = 0;
    }
    // Taken after the step above, so that the centre belongs to the rectangle really drawn.
    const FlPoint centre = setup_.pageToView->MapPoint(GetRectCenter(destination));
    if (!SetItemTransform(graphics, turn, centre, turnFlip))
        return fail(kCmdDrawingFailed, Formatted("SetTransform Error: Deg:%d, Center:(%d,%d)\r\n",
                                                 ClampTruncToInt(angle), centre.x, centre.y));
    const FlRect target = Moved(setup_.pageToView->MapRect(destination), Negated(centre));

    std::shared_ptr<gfx::Bitmap> bitmap;
    const int reported = item->GetBitmap(&bitmap);
    if (!bitmap)
        return fail(kCmdMissing, "Image NULL Error");
    if (reported != kCmdOk)
        return kCmdOk;
    FlSize pixels;
    if (!GetImageSize(bitmap.get(), &pixels))
        return fail(kCmdDrawingFailed, "GetImagePixel Error");
    if (!PictureShows(graphics, target))
        return kCmdOk;
    const QRectF drawn = PictureTarget(target);
    ItemPictureCache::Part part;
    if (quarterTurn) {
        // GetTurned gives the whole picture already turned, so all of it is the source.
        part.picture = itemPictures_.GetTurned(bitmap, quarterTurn, flip);
        part.source = QRectF(0, 0, part.picture.width(), part.picture.height());
    } else {
        const QRectF whole(0, 0, pixels.cx, pixels.cy);
        part = itemPictures_.GetScaled(bitmap, whole, DeviceScale(graphics, drawn, whole), setup_.highQuality);
    }
    if (part.picture.isNull()) {
        if (quarterTurn)
            return fail(kCmdDrawingFailed, Formatted("RotateFlipError:: Degree:%f, Flip:%d", angle, flip));
        // No draw has been tried at this point, so there is no status to log and OutOfMemory's
        // number is put in its place.
        return fail(kCmdDrawingFailed, Formatted("DrawImage Error:%d", static_cast<int>(gfx::Status::OutOfMemory)));
    }
    if (graphics.DrawImage(part.picture, drawn, part.source) != gfx::Status::Ok)
        return fail(kCmdDrawingFailed, Formatted("DrawImage Error:%d", static_cast<int>(graphics.GetLastStatus())));
    return kCmdOk;
}

// The shadow takes angle and flip from its owner's tracker but is turned about the centre of its
// own rectangle, so its offset from the owner is not turned here.
int PicturePainter::DrawShadowImage(gfx::Dc* dc, CFLItemShadowImage* item)
{
    if (!setup_.viewWindow || !setup_.HasMaps() || !item)
        return kCmdMissing;
    const std::shared_ptr<gfx::Bitmap> bitmap = item->GetShadowBitmap();
    if (!bitmap)
        return kCmdMissing;
    FlSize pixels;
    if (!GetImageSize(bitmap.get(), &pixels))
        return kCmdDrawingFailed;
    ShadowAttr values;
    // A shadow that is switched off or has no readable record is nothing to draw.
    if (item->GetShadowAttr(&values, nullptr) != 1 || values.dropShadow == 0)
        return kCmdOk;
    const CFLAbstractTracker* owner = item->GetTracker();
    if (!owner)
        return kCmdMissing;
    // DrawPhotoFrame leaves an empty frame out of such output, so its shadow is left out too.
    if (owner->GetItemKind() == kItemEmptyPhotoFrame && setup_.outputKind != kViewOutputScreen)
        return kCmdOk;
    float angle = 0;
    FlRect shadowRect;
    if (!owner->GetAngle(&angle) || !item->GetShadowRect(&shadowRect))
        return kCmdDrawingFailed;
    int flip = 0;
    owner->GetFlip(&flip);

    ItemDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return kCmdMissing;
    gfx::Graphics graphics(*scope.Get());
    const FlPoint centre = setup_.pageToView->MapPoint(GetRectCenter(shadowRect));
    if (!SetUpItemGraphics(graphics, setup_.pageScale, kShadowImagePreset, angle, centre, flip))
        return kCmdDrawingFailed;
    const FlRect target = Moved(setup_.pageToView->MapRect(shadowRect), Negated(centre));
    if (!PictureShows(graphics, target))
        return kCmdOk;
    const QRectF drawn = PictureTarget(target);
    // Unlike a photo, whose source comes from ComputeFit, the shadow's bitmap is drawn whole.
    const QRectF whole(0, 0, pixels.cx, pixels.cy);
    const ItemPictureCache::Part part =
        itemPictures_.GetScaled(bitmap, whole, DeviceScale(graphics, drawn, whole), setup_.highQuality);
    if (part.picture.isNull() || graphics.DrawImage(part.picture, drawn, part.source) != gfx::Status::Ok)
        return kCmdDrawingFailed;
    return kCmdOk;
}
