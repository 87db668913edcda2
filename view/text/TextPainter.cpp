/*
 * Draws the text of a text frame, straight or along an arc, together with the band behind curved
 * text and the outline that guides its editing. Geometry is read from the frame in page units,
 * mapped to view units through setup_, laid out by TextLayout and drawn on the Dc that
 * WindowDcScope yields. DrawText hands over to DrawCurvedText once the frame reports a curve. Both
 * first draw with the frame as it stands and afterwards, for screen output alone, may resize it,
 * so a call to draw can change the model.
 */
#include "view/text/TextPainter.h"

#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/ResizeInfo.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemText.h"
#include "model/records/ColorRGB.h"
#include "model/records/FillAttr.h"
#include "model/records/ShadowAttr.h"
#include "model/records/StrokeAttr.h"
#include "platform/RealToInt.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/GraphicsPath.h"
#include "view/painting/DrawingSetup.h"
#include "view/painting/DrawingUtilities.h"
#include "view/text/TextDrawingHost.h"
#include "view/text/TextFrameGrowth.h"
#include "view/text/TextLayout.h"
#include "view/window/ViewMapping.h"
#include "view/painting/WindowDcScope.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// One point in page units: the em size of text whose height maps to nothing.
constexpr double kPointInPageUnits = 35.27778;
// A frame too small for its text grows this many view units beyond it.
constexpr int kTextGrowthMargin = 20;
// An inverted curved frame is set upright this many view units high.
constexpr int kInvertedFrameHeight = 19;

// Text is laid out with y running down the frame, view units run up.
const QTransform kTextFlip(1, 0, 0, -1, 0, 0);

// The undo history keeps the command it records in the item until the text
// has been drawn once; the link goes whichever way the drawing ends.
class CommandLinkRelease {
public:
    explicit CommandLinkRelease(CFLItemText* item) : item_(item) {}
    // DrawText and DrawCurvedText read the link near their end, so it must survive until the
    // function is left. For curved text two of these are nested; the second merely clears a link
    // that is already null.
    ~CommandLinkRelease()
    {
        if (item_)
            item_->SetLink(nullptr);
    }
    CommandLinkRelease(const CommandLinkRelease&) = delete;
    CommandLinkRelease& operator=(const CommandLinkRelease&) = delete;

private:
    CFLItemText* item_;
};

// Null for a missing item, for an item without a tracker and for a tracker of another type; the
// drawing methods answer all three with kCmdMissing.
CFLTrackerTextFrame* TextFrameOf(const CFLItemText* item)
{
    return item ? dynamic_cast<CFLTrackerTextFrame*>(item->GetTracker()) : nullptr;
}

QString ToQString(const CFLString& text)
{
    const std::u16string& units = text.Text();
    // The length is passed along, so the conversion does not stop at a zero unit inside the text.
    return QString::fromUtf16(units.data(), qsizetype(units.size()));
}

// The shadow's opacity times the text's.
gfx::Brush ShadowBrush(const ShadowAttr& shadow, int transparency)
{
    // Opacities multiply: a shadow 50 percent transparent on text 20 percent transparent gives 50
    // * 80 * 0.01 = 40 percent opacity, passed on as a transparency of 60.
    const int opacity = ClampTruncToInt((100 - shadow.transparency) * (100 - transparency) * 0.01);
    return gfx::Brush{MakeArgb(shadow.color, 100 - opacity)};
}

// A page-unit length of a view-unit one.
int ViewToPageLength(const DeviceToPageMap& map, long long viewLength)
{
    // The length comes in as long long so that a sum of many line heights plus a margin is scaled
    // before it is cut to an int.
    return ClampTruncToInt(double(viewLength) * map.scale);
}

// A cluster of a shaped line by its glyphs, or by its characters when the
// measurer shaped none.
void DrawCluster(gfx::Graphics* graphics, const QString& characters, const std::vector<QGlyphRun>& glyphs,
                 const gfx::Font& font, QPointF origin, const gfx::Brush& brush)
{
    if (glyphs.empty())
        graphics->DrawString(characters, font, origin, brush);
    else
        graphics->DrawGlyphs(glyphs, font, origin, brush);
}

}  // namespace

bool TextPainter::GetTextFont(gfx::Font* out, CFLItemText* item) const
{
    if (!out)
        return false;
    *out = gfx::Font{};
    if (!item || !setup_.pageToView)
        return false;
    float height = 0;
    item->GetFontHeight(&height);
    const double scale = setup_.pageToView->scale;
    // The height loses its fraction before scaling and again after it: 423.9 at a scale of 0.1
    // becomes 423, then 42.3, then 42. Text under one view unit high ends at 0 and takes the size
    // of one point instead, which is not truncated.
    double em = ClampTruncToInt(ClampTruncToInt(height) * scale);
    if (em <= 0)
        em = kPointInPageUnits * scale;
    // Written as a negated comparison so that a NaN from the scale is refused as well as zero and
    // negative sizes.
    if (!(em > 0) || !std::isfinite(em))
        return false;

    gfx::Font font;
    font.emSize = float(em);
    TextAttr style;
    // An unreadable style is no failure here: the font keeps its size and gets the default face.
    // DrawText and DrawCurvedText check the style themselves before they ask for the font.
    if (item->GetTextStyle(&style) == 1) {
        font.family = ToQString(style.fontName);
        font.style = (style.styleBold ? gfx::FontBold : 0) | (style.styleItalic ? gfx::FontItalic : 0)
                     | (style.styleUnderLine ? gfx::FontUnderline : 0);
        int curve = 0;
        if (const CFLAbstractTracker* tracker = item->GetTracker())
            tracker->GetCurve(&curve);
        CFLString* text = nullptr;
        const bool hasText = item->GetText(&text) == 1 && text && !text->IsEmpty();
        // Curved and justified text is drawn cluster by cluster rather than as one string, so an
        // underline in the font would belong to the single clusters and not to the line.
        if (curve != 0 || (style.alignment == kAlignJustify && hasText))
            font.style &= ~gfx::FontUnderline;
    }
    // Reached with an unreadable style as well as with an empty name. If the host has no default
    // either, the family stays empty and the font still counts as found.
    if (font.family.isEmpty()) {
        std::string face;
        if (host_.GetDefaultFontName(&face))
            font.family = QString::fromStdString(face);
    }
    *out = font;
    return true;
}

// The rectangle serves only for its left and right; the vertical position comes from y alone.
// Callers add up the returned height to place the next line.
FlSize TextPainter::DrawTextLine(gfx::Graphics* graphics, const QString& line, const gfx::Font& font,
                                 const gfx::Brush& brush, const FlRect& lineRect, int y, int alignment,
                                 const TextAttr& style) const
{
    const int left = lineRect.left;
    const int right = lineRect.right;
    if (!graphics || line.isEmpty() || !(font.emSize > 0) || right - left <= 0)
        return {0, 0};
    QString text = line;
    // A lone line feed is kept, because measuring it is what gives an empty line its height.
    if (text.size() > 1 && text.back() == TextLayout::kLineFeed)
        text.chop(1);
    const TextLayout layout(host_.GetTextMeasurer(), font);
    const QSizeF measured = layout.Measure(text);
    FlSize size{ClampTruncToInt(measured.width()), ClampTruncToInt(measured.height())};
    // A line of nothing but its line feed takes its height and shows nothing.
    if (text == QString(TextLayout::kLineFeed))
        return size;

    // The flip must not outlive this call, since callers draw a shadow and several lines with the
    // same graphics. Left in place, it would be cancelled by the next call's flip, and every
    // second string would come out mirrored.
    const unsigned state = graphics->Save();
    graphics->MultiplyTransform(kTextFlip);
    // For centred and right-aligned text x is the point the string is aligned on, not its left
    // edge, so it must go together with the matching StringAlignment.
    const double x = TextLayout::LineOriginX(alignment, left, right);
    switch (alignment) {
    case kAlignCenter:
        graphics->DrawString(text, font, {x, double(y)}, brush, gfx::StringAlignment::Center);
        break;
    case kAlignRight:
        graphics->DrawString(text, font, {x, double(y)}, brush, gfx::StringAlignment::Far);
        break;
    case kAlignJustify: {
        const TextLayout::JustifiedLine justified = layout.Justify(text, left, right - left);
        TextLayout::Underline underline;
        // The pen takes the brush's colour, so the shadow's underline comes out in the shadow's
        // colour and the text's in the text's.
        if (style.styleUnderLine == 1 && layout.JustifiedUnderline(text, justified, left, right, y, &underline))
            graphics->DrawLine(gfx::Pen(brush.color, float(underline.penWidth)), underline.from, underline.to);
        const double shift = TextLayout::JustifiedShift(justified, left, right);
        for (const gfx::ShapedCluster& cluster : justified.shaped.clusters)
            DrawCluster(graphics, text.mid(cluster.start, cluster.length), cluster.glyphs, font,
                        {cluster.x + shift, double(y)}, brush);
        // The height stays as measured, because callers step down by it.
        size.cx = right - left;
        break;
    }
    default:
        graphics->DrawString(text, font, {x, double(y)}, brush);
        break;
    }
    graphics->Restore(state);
    return size;
}

// The straight path works around the frame's centre: the lines are placed relative to it, and the
// world transform turns, flips and moves them into the view. Growing the frame comes last, so this
// pass still shows the text in the old rectangle.
int TextPainter::DrawText(gfx::Dc* dc, CFLItemText* item)
{
    const CommandLinkRelease release(item);
    CFLTrackerTextFrame* frame = TextFrameOf(item);
    if (!frame || !setup_.HasMaps())
        return kCmdMissing;
    int curve = 0;
    frame->GetCurve(&curve);
    if (curve != 0)
        return DrawCurvedText(dc, item, curve);

    FlRect rect;
    float angle = 0;
    CFLString* text = nullptr;
    // Geometry is checked before the text, so an unreadable frame fails even when it holds no
    // text. DrawCurvedText checks in the other order.
    if (!frame->GetRect(&rect) || !frame->GetAngle(&angle))
        return kCmdDrawingFailed;
    if (item->GetText(&text) != 1 || !text || text->IsEmpty())
        return kCmdOk;
    // Flip, transparency and shadow are optional: the answers of their getters are not looked at,
    // and the initial values stand for whatever is not filled in.
    int flip = 0;
    frame->GetFlip(&flip);
    TextAttr style;
    if (item->GetTextStyle(&style) != 1)
        return kCmdDrawingFailed;
    std::int16_t transparency = 0;
    frame->GetTransparency(&transparency);
    ShadowAttr shadow;
    frame->GetShadow(&shadow, nullptr);
    gfx::Font font;
    if (!GetTextFont(&font, item))
        return kCmdDrawingFailed;

    const FlRect viewRect = setup_.pageToView->MapRect(rect);
    const FlPoint centre = setup_.pageToView->MapPoint(GetRectCenter(rect));
    // The same rectangle with the frame's centre at the origin: a frame from 100 to 300 in the
    // view becomes -100 to 100.
    const FlRect lineRect = Moved(viewRect, {-centre.x, -centre.y});
    const QString content = ToQString(*text);
    const TextLayout layout(host_.GetTextMeasurer(), font);
    const QSizeF whole = layout.Measure(content);
    const int wholeHeight = ClampTruncToInt(whole.height());
    const gfx::Brush textBrush{MakeArgb(style.color, transparency)};
    const gfx::Brush shadowBrush = ShadowBrush(shadow, transparency);
    long long textHeight = 0;
    {
        // The block ends the use of the Dc before the frame can be resized below.
        WindowDcScope scope(setup_.viewWindow, dc);
        gfx::Dc* target = scope.Get();
        if (!target)
            return kCmdMissing;
        // From here on each way out of the block has to restore this state.
        const int saved = target->SaveDC();
        gfx::Graphics graphics(*target);
        QTransform world;
        SetRotationMatrix(&world, -angle, float(centre.x), float(centre.y), flip);
        if (!SetupGraphicsQuality(&graphics, setup_.pageScale,
                                  setup_.highQuality ? kHighQualityTextPreset : kTextPreset)
            || graphics.SetTransform(world) != gfx::Status::Ok) {
            target->RestoreDC(saved);
            return kCmdDrawingFailed;
        }
        const int frameWidth = lineRect.right - lineRect.left;
        if (layout.FitsOnOneLine(content, frameWidth)) {
            // The shadow goes first so that the text covers it.
            if (shadow.dropShadow) {
                const FlPoint d = TextLayout::ShadowOffset(whole, shadow.offsetX, shadow.offsetY);
                const FlRect moved = Moved(lineRect, {d.x, d.y});
                host_.DrawTextLine(&graphics, content, font, shadowBrush, moved, moved.bottom, style.alignment, style);
            }
            host_.DrawTextLine(&graphics, content, font, textBrush, lineRect, lineRect.bottom, style.alignment, style);
            textHeight = wholeHeight;
        } else {
            const TextLayout::Lines lines = layout.BreakLines(content, frameWidth);
            // The offset is taken from one measured size for all lines, so the shadow is shifted
            // evenly. Only the left and right of the moved rectangle count here; the vertical
            // shift is worked out for each line by ShadowLineY.
            const FlPoint d = TextLayout::ShadowOffset(lines.lastMeasured, shadow.offsetX, shadow.offsetY);
            const FlRect moved = Moved(lineRect, {d.x, d.y});
            // Text coordinates run down while the rectangle's run up, so its bottom is the number
            // of the upper edge. In a centred frame 100 high, bottom is -50, and y = -50 flipped
            // is +50, the top.
            long long y = lineRect.bottom;
            for (const TextLayout::Line& line : lines.lines) {
                const QString piece = TextLayout::DrawnPiece(content, line);
                if (shadow.dropShadow) {
                    const int shadowY =
                        TextLayout::ShadowLineY(double(y), shadow.offsetY, lines.lastMeasured.height());
                    host_.DrawTextLine(&graphics, piece, font, shadowBrush, moved, shadowY, style.alignment, style);
                }
                const FlSize drawn = host_.DrawTextLine(&graphics, piece, font, textBrush, lineRect,
                                                        ClampTruncToInt(double(y)), style.alignment, style);
                // A line that reports no height still moves the next one down, but adds nothing to
                // textHeight and so cannot make the frame grow.
                y += drawn.cy != 0 ? drawn.cy : wholeHeight;
                textHeight += drawn.cy;
            }
        }
        target->RestoreDC(saved);
    }

    // Printing, page images and export draw the frame as it is: growing it
    // there would change the job without undo, by another device's metrics.
    if (setup_.outputKind != kViewOutputScreen)
        return kCmdOk;
    // Lines break at the frame's width, so the frame is too narrow only when not even the first
    // character fits.
    const double firstWidth = layout.Measure(TextLayout::FirstCharacter(content)).width();
    // View units run up, so top minus bottom is positive for an upright frame. An inverted one
    // gives a negative height and counts as too small.
    const int viewHeight = viewRect.top - viewRect.bottom;
    const int viewWidth = viewRect.right - viewRect.left;
    FrameGrowth growth;
    // The growth holds the wanted size, not the shortfall: text 120 high in a frame 100 high gives
    // 140 view units, or 1400 page units at a scale of 10. Zero means that this direction needs no
    // change.
    if (viewHeight < textHeight)
        growth.height = ViewToPageLength(*setup_.viewToPage, textHeight + kTextGrowthMargin);
    if (viewWidth < firstWidth) {
        growth.width = ViewToPageLength(*setup_.viewToPage,
                                        static_cast<long long>(ClampTruncToInt(firstWidth)) + kTextGrowthMargin);
    }
    if (growth.height || growth.width) {
        // The link has to be read before release clears it. Without a command, or with one that
        // has no resize parameters, the frame still grows, but GrownTextRect gets no resize to go
        // by.
        CFLAbstractCommand* command = item->GetLink();
        ResizeInfo resize;
        const bool resized = command && command->GetResizeParams(&resize);
        ApplyFrameRect(frame, command, GrownTextRect(frame, resized ? &resize : nullptr, rect, growth),
                       setup_.viewWindow);
    }
    return kCmdOk;
}

// Places each laid-out glyph by its angle and radius around the arc's centre, then turns it to
// stand on the arc. It can be called without DrawText and therefore repeats the checks and the
// release of the link.
int TextPainter::DrawCurvedText(gfx::Dc* dc, CFLItemText* item, int curve)
{
    const CommandLinkRelease release(item);
    CFLTrackerTextFrame* frame = TextFrameOf(item);
    if (!frame || !setup_.HasMaps())
        return kCmdMissing;
    CFLString* text = nullptr;
    if (item->GetText(&text) != 1 || !text || text->IsEmpty())
        return kCmdOk;
    FlRect rect;
    float angle = 0;
    FlPoint curveCentre;
    int radius = 0;
    TextAttr style;
    if (!frame->GetRect(&rect) || !frame->GetAngle(&angle) || frame->GetCurveCentre(&curveCentre) != 1
        || frame->GetCurveRadius(&radius) != 1 || item->GetTextStyle(&style) != 1)
        return kCmdDrawingFailed;
    std::int16_t transparency = 0;
    frame->GetTransparency(&transparency);
    ShadowAttr shadow;
    frame->GetShadow(&shadow, nullptr);

    const PageToDeviceMap& toView = *setup_.pageToView;
    // Only the size of the scaled radius matters, so its sign is dropped. A radius that scales to
    // 0 has no arc to lay text on.
    const double r = std::abs(double(toView.ScaleSize(0, radius).cy));
    if (!(r > 0))
        return kCmdOk;
    const FlRect viewRect = toView.MapRect(rect);
    // The arc depends only on how far the centre lies from the frame's
    // middle, which turning the centre with the frame keeps.
    const FlPoint centre = toView.MapPoint(RotatePointAbout(curveCentre, angle, GetRectCenter(rect)));
    // Halving the difference avoids adding two coordinates that could overflow together: 300 and
    // 100 give 300 - 100 = 200.
    const int middleY = viewRect.top + (viewRect.bottom - viewRect.top) / 2;
    const double frameArc = TextLayout::FrameArc(viewRect.left, viewRect.right, middleY, QPointF(centre.x, centre.y),
                                                 r, std::abs(double(toView.ScaleSize(0, curve).cy)));
    gfx::Font font;
    if (!GetTextFont(&font, item))
        return kCmdDrawingFailed;
    const QString content = ToQString(*text);
    const TextLayout layout(host_.GetTextMeasurer(), font);
    // The radius and the frame's arc are in view units, but curve goes in unscaled and with its
    // sign.
    const TextLayout::CurvedText laid = layout.LayOutCurve(content, style.alignment, frameArc, r, curve);
    const gfx::Brush textBrush{MakeArgb(style.color, transparency)};
    const gfx::Brush shadowBrush = ShadowBrush(shadow, transparency);
    {
        WindowDcScope scope(setup_.viewWindow, dc);
        gfx::Dc* target = scope.Get();
        if (!target)
            return kCmdMissing;
        const int saved = target->SaveDC();
        gfx::Graphics graphics(*target);
        if (!SetupGraphicsQuality(&graphics, setup_.pageScale,
                                  setup_.highQuality ? kHighQualityTextPreset : kTextPreset)) {
            target->RestoreDC(saved);
            return kCmdDrawingFailed;
        }
        // Turns a glyph from the direction of its radius to that of the line. With the frame
        // unturned, a glyph at 90 degrees, above the centre, with a negative direction gets 90 -
        // 90 = 0 and stands upright; one at 270 with a positive direction gets 360, upright below
        // the centre.
        const double turn = laid.direction < 0 ? -90.0 : 90.0;
        const auto pass = [&](const gfx::Brush& brush, bool asShadow) {
            for (const TextLayout::CurvedGlyph& glyph : laid.glyphs) {
                const double radians = glyph.angle * std::numbers::pi / 180.0;
                FlPoint at{ClampTruncToInt(std::cos(radians) * glyph.radius),
                           ClampTruncToInt(std::sin(radians) * glyph.radius)};
                // The arc's centre was already turned with the frame, so the glyph's place around
                // it and, below, its own rotation must take the same angle. Changing one alone
                // would tilt the glyphs against the arc.
                RotatePoint(&at, -angle);
                // The shadow's offset is a percentage of the glyph's own size: 10 on a glyph 30
                // wide shifts it by 3. It applies inside the glyph's turned coordinates, so the
                // shadow's direction follows the arc.
                const QPointF origin = asShadow ? QPointF(shadow.offsetX * glyph.size.width() * 0.01,
                                                          shadow.offsetY * glyph.size.height() * 0.01)
                                                : QPointF(0, 0);
                // Each glyph starts again from the common transform; otherwise its move and turn
                // would add to those of the glyph before.
                const unsigned state = graphics.Save();
                graphics.TranslateTransform(float(double(at.x) + centre.x), float(double(at.y) + centre.y));
                graphics.RotateTransform(float(glyph.angle - angle + turn));
                // Comes after the move and the turn so that the glyph is flipped about its own
                // origin and not about the view's.
                graphics.MultiplyTransform(kTextFlip);
                DrawCluster(&graphics, glyph.character, glyph.glyphs, font, origin, brush);
                graphics.Restore(state);
            }
        };
        // A full pass for the shadows comes before the text, so that no glyph's shadow falls on
        // its neighbour.
        if (shadow.dropShadow)
            pass(shadowBrush, true);
        pass(textBrush, false);
        target->RestoreDC(saved);
    }

    if (setup_.outputKind != kViewOutputScreen)
        return kCmdOk;
    // Curved text does not wrap, so one character's height is all the frame must hold, and its
    // width is left alone.
    const double firstHeight = layout.Measure(TextLayout::FirstCharacter(content)).height();
    const int viewHeight = viewRect.top - viewRect.bottom;
    if (!(viewHeight < firstHeight))
        return kCmdOk;
    CFLAbstractCommand* command = item->GetLink();
    ResizeInfo resize;
    // Growth needs a command that resized the frame. Without one, an upright frame that is too low
    // stays as it is, and only an inverted one is corrected below.
    if (command && command->GetResizeParams(&resize)) {
        FrameGrowth growth;
        growth.height = ViewToPageLength(*setup_.viewToPage,
                                         static_cast<long long>(ClampTruncToInt(firstHeight + kTextGrowthMargin)));
        ApplyFrameRect(frame, command, GrownTextRect(frame, &resize, rect, growth), setup_.viewWindow);
    } else if (viewHeight < -1) {
        FlRect upright = rect;
        // Page units run down, so a bottom greater than the top makes the frame upright: a top of
        // 500 with 19 view units at a scale of 10 gives 500 + 190 = 690.
        upright.bottom = ClampTruncToInt(double(rect.top)
                                    + ViewToPageLength(*setup_.viewToPage, kInvertedFrameHeight));
        ApplyFrameRect(frame, nullptr, upright, setup_.viewWindow);
    }
    return kCmdOk;
}

int TextPainter::DrawCurvedTextFrame(gfx::Dc* dc, CFLItemText* item) const
{
    CFLTrackerTextFrame* frame = TextFrameOf(item);
    if (!frame || !setup_.HasMaps())
        return kCmdMissing;
    FillAttr fill;
    StrokeAttr stroke;
    std::int16_t transparency = 0;
    frame->GetFill(&fill);
    frame->GetStroke(&stroke);
    frame->GetTransparency(&transparency);
    FlRect inner;
    FlRect outer;
    // Having no band means nothing to draw and is not an error. The four corner points are needed
    // by DrawCurveGuide alone.
    if (frame->GetCurveBand(&inner, &outer, nullptr, nullptr, nullptr, nullptr) != 1)
        return kCmdOk;
    float start = 0;
    float sweep = 0;
    frame->GetCurveArc(&start, &sweep);
    const QRectF innerBox = Outline(setup_.pageToView->MapRect(inner));
    const QRectF outerBox = Outline(setup_.pageToView->MapRect(outer));
    const double penWidth = setup_.pageToView->ScaleSize(stroke.thickness, stroke.thickness).cx;
    // The outer arc runs forward and the inner one back, so that the joining lines form the two
    // ends. With start 30 and sweep 60 the outer goes from 30 to 90 and the inner from 90 to 30;
    // both run the same way would make the ends cross.
    const auto band = [&](const QRectF& innerSquare, const QRectF& outerSquare) {
        gfx::GraphicsPath path;
        path.AddArc(outerSquare, start, sweep);
        path.AddArc(innerSquare, start + sweep, -sweep);
        path.CloseFigure();
        return path;
    };
    const double half = penWidth / 2;
    // The stroke's path lies half a pen outside the band on both sides, so
    // that the pen covers none of the fill.
    const gfx::GraphicsPath fillPath = band(innerBox, outerBox);
    // With a pen of 10, an inner box 200 wide shrinks to 190 and an outer one of 300 widens to
    // 310. An inner box narrower than the pen would turn negative, 6 becoming -4, which
    // normalized() makes 4 again. The angles are unchanged, so only the arcs move and not the
    // straight ends.
    const gfx::GraphicsPath strokePath =
        band(innerBox.adjusted(half, half, -half, -half).normalized(), outerBox.adjusted(-half, -half, half, half));

    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return kCmdMissing;
    gfx::Graphics graphics(*target);
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale, kShapePreset))
        return kCmdDrawingFailed;
    if (fill.needFill)
        graphics.FillPath(gfx::Brush{MakeArgb(fill.color, transparency)}, fillPath);
    if (stroke.needStroke) {
        gfx::Pen pen(MakeArgb(stroke.color, transparency), float(penWidth));
        pen.SetDashStyle(GetDashStyle(stroke.type));
        graphics.DrawPath(pen, strokePath);
    }
    return kCmdOk;
}

void TextPainter::DrawCurveGuide(gfx::Dc* dc, const CFLTrackerTextFrame* frame) const
{
    if (!frame || !setup_.viewWindow || !setup_.HasMaps() || !setup_.showEditingAids || !frame->IsCurveValid())
        return;
    FlRect inner;
    FlRect outer;
    FlPoint p[4];
    if (frame->GetCurveBand(&inner, &outer, &p[0], &p[1], &p[2], &p[3]) != 1)
        return;
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return;
    const PageToDeviceMap& toView = *setup_.pageToView;
    // From here on the rectangles and points hold view units.
    inner = toView.MapRect(inner);
    outer = toView.MapRect(outer);
    for (FlPoint& point : p)
        point = toView.MapPoint(point);
    // The outer arc runs between p[2] and p[3], the inner between p[0] and p[1]. Their order
    // decides which part of the circle is drawn: swapped, they would give the rest of it.
    target->Arc(outer.left, outer.top, outer.right, outer.bottom, p[2].x, p[2].y, p[3].x, p[3].y);
    target->Arc(inner.left, inner.top, inner.right, inner.bottom, p[0].x, p[0].y, p[1].x, p[1].y);
    // Each end joins an outer point to the inner one on the same side, 2 to 0 and 3 to 1.
    target->MoveTo(p[2].x, p[2].y);
    target->LineTo(p[0].x, p[0].y);
    target->MoveTo(p[3].x, p[3].y);
    target->LineTo(p[1].x, p[1].y);
}
