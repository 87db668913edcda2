#pragma once

#include "dialogs/retouch/CFLDlgRetouchBase.h"
#include "dialogs/retouch/CropPaneMapping.h"
#include "dialogs/retouch/CropRectTracker.h"
#include "model/records/CropAttr.h"
#include "platform/FlGeometry.h"

#include <memory>
#include <string>

class CFLAbstractTracker;
class CFLAbstractViewProxy;
class CImageListBox;
class QLabel;

namespace gfx {
class Bitmap;
}

// The crop and cut-out dialog: a crop rectangle at the frame's ratio dragged
// over the photo, and a cut-out shape chosen from a strip, written straight
// into the selected photo frames one by one or all at once. The family's
// walk is the base's; the panes are painted here, over the base's pane
// areas, so that the crop rectangle can be drawn and dragged on them.
class CFLDlgCrop : public CFLDlgRetouchBase {
    Q_OBJECT
public:
    // `images` is the view adapter that finds each photo's source file, whose
    // pixel size the crop is measured in; without it no picture loads.
    explicit CFLDlgCrop(CFLAbstractViewProxy* images, QWidget* parent = nullptr);
    ~CFLDlgCrop() override;

    // Rebuilds the after picture and the crop texts from the rectangle and
    // the selected shape.
    void UpdateAfterPreview();

    const CropRectTracker& GetTracker() const { return tracker_; }
    const CropPaneMapping& GetMapping() const { return mapping_; }
    const gfx::Bitmap* GetBeforeBitmap() const { return beforeBitmap_.get(); }
    const gfx::Bitmap* GetAfterBitmap() const { return afterBitmap_.get(); }
    CImageListBox* GetShapeList() const { return shapeList_; }

    // Dialog pixels and 0.01 mm at the logical 96 dpi, y up from the top.
    static FlPoint ToUnits(const QPointF& pixel);
    static QPoint ToPixels(const FlPoint& units);
    static QRectF ToPixels(const FlRect& units);

    // OK on a photo whose picture could not be loaded writes nothing into it
    // and moves on as Annuleren does.
    void accept() override;

protected:
    void SetUpValueControls() override;
    void LoadCurrentTarget() override;
    bool FilterPreview(std::shared_ptr<gfx::Bitmap>* picture, bool withDialogValues) override;
    void ShowTargetValues(const CFLAbstractTracker& target) override;
    void ResetValues() override;
    bool ValidateValues() override;
    void ApplyToTarget(CFLAbstractTracker& target) override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void BuildControls();
    void LoadShapes();
    bool LoadCurrentPicture(CFLAbstractTracker* target);
    void SelectCutOut(const std::string& path);
    void ClearPictures();
    void ApplyMovement(const FlPoint& point);
    // The crop for the current target, or for a later one of an all-at-once
    // apply (`following`); false when that target must be left alone.
    bool CropForTarget(CFLAbstractTracker* target, bool following, CropAttr* crop) const;
    bool CropEnabled() const;
    FlRect PaneUnits(const QWidget* placeholder) const;
    std::string SelectedShapePath() const;

    // W x H of the photo's source file from its header: a 24 MP original is
    // not decoded only to be measured.
    bool ReadSourcePixelSize(const CFLAbstractTracker* target, FlSize* out) const;

    CFLAbstractViewProxy* images_;
    std::string shapeFolder_;
    std::shared_ptr<gfx::Bitmap> beforeBitmap_;
    std::shared_ptr<gfx::Bitmap> afterBitmap_;
    FlRect beforePane_;
    FlRect afterPane_;
    CropPaneMapping mapping_;
    FlRect afterImageRect_;
    std::string cutOutPath_;
    CropRectTracker tracker_;
    FlPoint lastPoint_;
    int dragHandle_ = 0;
    bool dragging_ = false;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    // The current target's picture was loaded; without it nothing is
    // offered and nothing is written into that target.
    bool loaded_ = false;
    // The crop as read and the rectangle the set-up made of it: an untouched
    // rectangle is written back as read, not through rounded pixels.
    CropAttr cropAsRead_;
    FlRect setUpRect_;
    bool fittedToRatio_ = false;

    QLabel* imageSizeLabel_ = nullptr;
    QLabel* cropSizeLabel_ = nullptr;
    QLabel* edgeLabels_[4] = {};
    CImageListBox* shapeList_ = nullptr;
};
