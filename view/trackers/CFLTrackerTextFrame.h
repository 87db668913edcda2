#pragma once

#include "model/trackers/CFLAbstractTracker.h"

class CFLTrackerFigure;

// The tracker of a text item. Besides the rotatable rectangle it carries the
// curve of the text: the text may run along a circular arc through the
// middles of the left and right edges, bowing the signed curve amount away
// from the straight middle line (positive downwards). Its fill and border are
// drawn by a rectangle figure of its own that follows every change of the
// frame, its drop shadow is a record drawn with the text (no shadow item), and
// it may be the caption of a photo frame, which owns the link.
class CFLTrackerTextFrame : public CFLAbstractTracker {
public:
    // Straight, not a caption, the default shadow values, no frame figure.
    CFLTrackerTextFrame(int left, int top, int right, int bottom);
    // A photo frame still pointing at this caption stops doing so.
    ~CFLTrackerTextFrame() override;

    // The copy is linked to no photo frame (the photo frame's Clone links its
    // caption's copy) and has a copy of the frame figure.
    std::unique_ptr<CFLAbstractTracker> Clone(int unused) const override;
    // The frame and its frame figure.
    void SetContext(const TrackerContext* context) override;
    // kCmdMissing without the view's adapter; while selected the text-frame
    // outline (with `flag`) and the handles; 1.
    int DrawSelection(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;
    // A handle kind (while selected and `testHandles`); else, with an item,
    // HitTestCurve on the point turned back into the unrotated frame.
    int HitTest(int x, int y, bool testHandles) override;
    int SetRect(int left, int top, int right, int bottom) override;
    int SetAngle(float degrees) override;
    // The middle of the arc (the rectangle's centre when straight): where the
    // text-curve handle sits. False without that handle.
    bool GetCenter(FlPoint* out) const override;
    // A curved frame's outline takes in the whole width of the band's outer
    // circle and a handle's width beyond the straight edge.
    void GetOutlinePoints(std::vector<FlPoint>* out, bool withStroke) override;
    int Offset(int dx, int dy) override;
    // The curve geometry, then the handles: the corners on the ends of the
    // band, the top, bottom, rotate and text-curve handles moved by the curve
    // amount.
    void UpdateHandles() override;
    std::unique_ptr<CFLInfo> CreateInfo() override;
    // Takes back rectangle, angle, auto-size flag and curve of a text-frame
    // snapshot; false for another snapshot.
    bool RestoreFromInfo(const CFLInfo* info) override;
    bool Scale(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
               bool keepBottom) override;
    bool Rotate(float degrees, bool relative) override;
    bool RotateAbout(float degrees, int px, int py, bool relative) override;
    // A curved frame's bounds follow the band (and the whole circle once the
    // arc is more than half of it).
    bool GetBoundingRect(FlRect* out, bool withStrokeAndShadow) override;

    // Fill, stroke and transparency are kept by the frame and by its frame
    // figure, which is made by the first fill or stroke; the figure answers
    // the reads once it exists.
    int SetFill(FillAttr value) override;
    int GetFill(FillAttr* out) const override;
    int SetStroke(StrokeAttr value) override;
    int GetStroke(StrokeAttr* out) const override;
    int SetTransparency(std::int16_t percent) override;
    int GetTransparency(std::int16_t* out) const override;
    // The shadow is a record drawn with the text: there is no shadow picture
    // to rebuild. True.
    bool SetShadow(ShadowAttr value, bool rebuild) override;
    // The record; `status` 1. 1.
    int GetShadow(ShadowAttr* out, int* status) const override;
    // The item's style; 0 without item.
    int SetTextStyle(TextAttr style) override;
    int GetTextStyle(TextAttr* out) const override;

    bool IsCaptionText() const override;
    void SetCaptionText(bool value) override;
    // The photo frame this caption belongs to (not owned), which also owns
    // the link.
    CFLAbstractTracker* GetLinkedTracker() const override;
    CFLAbstractTracker* GetLinkOwner() const override;
    // A frame makes this a caption; null unlinks it but leaves it a caption.
    bool SetLinkedTracker(CFLAbstractTracker* tracker) override;

    // An amount of magnitude below 150 straightens the text. 1.
    int SetCurve(int curve) override;
    int GetCurve(int* out) const override;
    // The radius follows from the amount and the width: the one given is
    // recomputed at once. 1.
    int SetCurveRadius(int radius) override;
    int GetCurveRadius(int* out) const override;

    // The circle through the ends of the middle line whose arc bows the
    // amount away from it: radius, centre (unrotated), sweep and start angle.
    virtual bool ComputeCurveGeometry();
    // kHitBody for a point of the unrotated frame inside the rectangle
    // (straight) or inside the band of half the height on each side of the
    // arc, between its ends (curved); else kHitNone.
    virtual int HitTestCurve(int x, int y) const;
    // Makes the frame figure with the frame's fill, stroke, transparency and
    // angle; false when there is one already.
    virtual bool CreateFrameFigure();
    // The start and sweep of the arc of the current amount over the width
    // |x2 - x1|, in both pairs; all 0 when straight. False for a null output.
    virtual bool GetCurveAngles(int x1, int y1, int x2, int y2, float* start1, float* sweep1,
                                float* start2, float* sweep2) const;
    // False when the band folds over itself: its inner corners have crossed.
    virtual bool IsCurveValid() const;

    // The centre of the arc's circle in the unrotated frame; 1.
    int GetCurveCentre(FlPoint* out) const;
    // In page coordinates: the squares of the band's inner and outer circles
    // and its four corners, in the order the arc drawing wants them (p1, p2
    // on the inner arc and p3, p4 on the outer one, left to right before the
    // turn for a positive amount; turned round for a negative one). 0 for a
    // straight frame, nothing written; else 1. Null outputs are skipped.
    int GetCurveBand(FlRect* inner, FlRect* outer, FlPoint* p1, FlPoint* p2, FlPoint* p3,
                     FlPoint* p4) const;
    // Where the arc starts (less the frame's angle) and how far it runs, in
    // degrees; both 0 while straight.
    void GetCurveArc(float* start, float* sweep) const;
    // The alignment of the item's style; 0 without item, else 1.
    int GetTextAlignment(int* out) const;
    int SetTextAlignment(int alignment);
    // Draws the fill and border; null until a fill or stroke made it.
    CFLTrackerFigure* GetFrameFigure() const { return frameFigure_.get(); }
    CFLAbstractTracker* GetFrameFigureTracker() const override;

private:
    CFLTrackerTextFrame(const CFLTrackerTextFrame& other);

    // The offset of a handle of the kind from the rectangle's centre, before
    // the turn; false for a kind that has no place.
    bool HandleOffset(int kind, FlPoint* out) const;
    // The centres of the four corner handles in page coordinates, turned by
    // `degrees`: top-left, top-right, bottom-right, bottom-left.
    void BandCorners(float degrees, FlPoint out[4]) const;
    // The stroke drawn: the frame figure's once it exists.
    StrokeAttr FrameStroke() const;
    // The frame figure takes the frame's rectangle, grown by half the stroke
    // while its stroke is on.
    void FitFrameFigure();

    int curve_ = 0;
    int curveRadius_ = 0;
    FlPoint curveCentre_;
    float sweep_ = 0.0f;
    float startAngle_ = 0.0f;
    bool caption_ = false;
    CFLAbstractTracker* photoFrame_ = nullptr;
    ShadowAttr shadow_ = DefaultShadowAttr;
    std::unique_ptr<CFLTrackerFigure> frameFigure_;
};
