#pragma once

#include "dialogs/retouch/CropPaneMapping.h"
#include "dialogs/retouch/CropRectTracker.h"
#include "model/records/CropAttr.h"
#include "platform/FlGeometry.h"

#include <QDialog>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFLAbstractTracker;
class CImageListBox;
class QCheckBox;
class QLabel;
class QPushButton;

namespace gfx {
class Bitmap;
}

// The crop and cut-out dialog: a crop rectangle at the frame's ratio dragged
// over the photo, and a cut-out shape chosen from a strip, written straight
// into the selected photo frames one by one or all at once. The caller runs
// it modally and reads `applied`.
class CFLDlgCrop : public QDialog {
    Q_OBJECT
public:
    explicit CFLDlgCrop(QWidget* parent = nullptr);
    ~CFLDlgCrop() override;

    // An empty list changes nothing; the targets stay the page's.
    void SetTargetImages(std::vector<CFLAbstractTracker*> targets);
    // Rebuilds the after picture and the crop texts from the rectangle and
    // the selected shape.
    void UpdateAfterPreview();

    // 1 once OK has written into at least one target.
    std::uint8_t applied = 0;

    const CropRectTracker& GetTracker() const { return tracker_; }
    const CropPaneMapping& GetMapping() const { return mapping_; }
    const gfx::Bitmap* GetBeforeBitmap() const { return beforeBitmap_.get(); }
    const gfx::Bitmap* GetAfterBitmap() const { return afterBitmap_.get(); }
    const FlRect& GetAfterImageRect() const { return afterImageRect_; }
    CImageListBox* GetShapeList() const { return shapeList_; }

    // Dialog pixels and 0.01 mm at the logical 96 dpi, y up from the top.
    static FlPoint ToUnits(const QPointF& pixel);
    static QPoint ToPixels(const FlPoint& units);
    static QRectF ToPixels(const FlRect& units);

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void BuildControls();
    void InitDialog();
    void LoadShapes();
    void SetUpCurrentTarget();
    bool LoadCurrentPicture(CFLAbstractTracker* target);
    void SelectCutOut(const std::string& path);
    void ClearPictures();
    void ApplyMovement(const FlPoint& point);
    // Writes the dialog's crop and cut-out into the target as its attribute
    // mask allows; false when nothing was written.
    bool ApplyToTarget(CFLAbstractTracker* target, bool following);
    bool CropForTarget(CFLAbstractTracker* target, bool following, CropAttr* crop) const;
    // On to the next target, or the dialog's end with `result`.
    void Advance(int result);
    void UpdateTitle();
    void OnReset();
    bool CropEnabled() const;
    FlRect PaneUnits(const QWidget* placeholder) const;
    std::string SelectedShapePath() const;

    std::vector<CFLAbstractTracker*> targets_;
    std::size_t current_ = 0;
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
    QString caption_;
    int counter_ = 1;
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
    bool initialised_ = false;

    QWidget* beforeStatic_ = nullptr;
    QWidget* afterStatic_ = nullptr;
    QLabel* imageSizeLabel_ = nullptr;
    QLabel* cropSizeLabel_ = nullptr;
    QLabel* edgeLabels_[4] = {};
    CImageListBox* shapeList_ = nullptr;
    QCheckBox* applyAll_ = nullptr;
    QPushButton* resetButton_ = nullptr;
};
