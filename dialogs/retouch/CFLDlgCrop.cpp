/*
 * Crops a photo and gives it a cut-out shape. LoadCurrentTarget loads the preview picture, sets up
 * mapping_ between pane units and source pixels, and places the crop rectangle in tracker_.
 * UpdateAfterPreview derives the labels and the after picture from that rectangle and the selected
 * shape. ApplyToTarget turns the rectangle into a CropAttr and stores it with the shape's path.
 * loaded_ tells whether there is a picture, and so a usable mapping; without it no crop is stored.
 */
#include "dialogs/retouch/CFLDlgCrop.h"

#include "common/InstallFolders.h"
#include "library/browsers/CImageListBox.h"
#include "model/CFLAbstractViewProxy.h"
#include "model/items/CFLAbstractItem.h"
#include "model/items/CFLItemImage.h"
#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"
#include "model/records/CutOutAttr.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFileInfo.h"
#include "view/imaging/ImagingHelpers.h"
#include "widgets/CFLCtrlImageViewer.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kCropStripHeight = 72;

// right and bottom are exclusive edges, so a rectangle from 0 to 4000 still fits a photo 4000
// pixels wide.
bool Within(const FlRect& pixels, const FlSize& size)
{
    return pixels.left >= 0 && pixels.top >= 0 && pixels.right <= size.cx && pixels.bottom <= size.cy;
}

}  // namespace

CFLDlgCrop::CFLDlgCrop(CFLAbstractViewProxy* images, QWidget* parent)
    : CFLDlgRetouchBase(QStringLiteral("Bijsnijden/uitsnede"), parent), images_(images)
{
    BuildControls();
}

// Takes the size from the original file, because the preview bitmap can be smaller. Answers false,
// with `out` untouched, when no path is found, the file does not open or no positive size can be
// read.
bool CFLDlgCrop::ReadSourcePixelSize(const CFLAbstractTracker* target, FlSize* out) const
{
    std::string path;
    CFLAbstractItem* item = nullptr;
    const auto* image = target->GetItem(&item) ? dynamic_cast<const CFLItemImage*>(item) : nullptr;
    // Clip art names its own file; only a photo's original is found through
    // the photo library, which knows nothing of clip art.
    if (image && target->GetItemKind() == kItemClipart && image->GetFilePath())
        path = image->GetFilePath();
    else if (!images_ || images_->GetItemImagePath(target, &path, 0, true) != 1)
        return false;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const gfx::SourceFileInfo info = gfx::ReadSourceFileInfo(file.readAll());
    if (info.width <= 0 || info.height <= 0)
        return false;
    *out = {info.width, info.height};
    return true;
}

CFLDlgCrop::~CFLDlgCrop() = default;

void CFLDlgCrop::BuildControls()
{
    // The base's panes only give the pane areas, which this dialog paints.
    for (QWidget* pane : {static_cast<QWidget*>(BeforePane()), static_cast<QWidget*>(AfterPane())}) {
        // A hidden widget normally loses its place in the layout. Keeping its size lets PaneUnits
        // read the pane area from its geometry.
        QSizePolicy policy = pane->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        pane->setSizePolicy(policy);
        pane->hide();
    }
    auto* sizes = new QHBoxLayout;
    imageSizeLabel_ = new QLabel(QStringLiteral("100 x 100"));
    imageSizeLabel_->setObjectName(QStringLiteral("imageSize"));
    cropSizeLabel_ = new QLabel(QStringLiteral("100 x 100"));
    cropSizeLabel_->setObjectName(QStringLiteral("cropSize"));
    sizes->addWidget(imageSizeLabel_, 1);
    sizes->addWidget(cropSizeLabel_, 1);

    auto* area = new QGroupBox(QStringLiteral(" Gebied "));
    auto* areaGrid = new QGridLayout(area);
    const char* names[4] = {"cropLeft", "cropTop", "cropRight", "cropBottom"};
    const QString texts[4] = {QStringLiteral("Links: "), QStringLiteral("Boven: "), QStringLiteral("Rechts: "),
                              QStringLiteral("Onder: ")};
    for (int i = 0; i < 4; ++i) {
        edgeLabels_[i] = new QLabel(QStringLiteral("Links: "));
        edgeLabels_[i]->setObjectName(QString::fromLatin1(names[i]));
        areaGrid->addWidget(new QLabel(texts[i]), i, 0);
        areaGrid->addWidget(edgeLabels_[i], i, 1);
    }
    auto* cutOut = new QGroupBox(QStringLiteral(" &Uitsnede"));
    auto* cutOutBox = new QVBoxLayout(cutOut);
    shapeList_ = new CImageListBox(cutOut);
    shapeList_->setObjectName(QStringLiteral("shapeList"));
    shapeList_->setFixedHeight(kCropStripHeight);
    cutOutBox->addWidget(shapeList_);
    connect(shapeList_, &CImageListBox::ItemClicked, this, [this] { UpdateAfterPreview(); });

    auto* settings = new QHBoxLayout;
    settings->addWidget(area);
    settings->addWidget(cutOut, 1);
    ValueLayout()->addLayout(sizes);
    ValueLayout()->addLayout(settings);
}

void CFLDlgCrop::SetUpValueControls()
{
    // The layout has to be settled first, since the square cells take their side from the height
    // of the list's viewport.
    layout()->activate();
    const int cell = shapeList_->viewport()->height();
    shapeList_->SetItemSize(cell, cell);
    LoadShapes();
}

void CFLDlgCrop::LoadShapes()
{
    // Without a shape folder, or without PNG files in it, the list stays empty and does not even
    // offer "None".
    if (!GetShapeDbFolder(&shapeFolder_) || shapeFolder_.empty())
        return;
    const QFileInfoList files = QDir(QString::fromStdString(shapeFolder_))
                                    .entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return;
    // "None" has an empty path. SelectCutOut finds it by that path, and UpdateAfterPreview then
    // applies no mask.
    shapeList_->AddItem(std::make_unique<ImageListItem>(ImageListItem{"None", {}, nullptr}));
    for (const QFileInfo& file : files) {
        // A shape that does not decode could mask nothing: it is not offered.
        std::unique_ptr<gfx::Bitmap> picture = gfx::Bitmap::FromFile(file.filePath().toStdString());
        if (!picture || picture->DecodeFailed())
            continue;
        shapeList_->AddItem(std::make_unique<ImageListItem>(
            ImageListItem{file.fileName().toStdString(), file.filePath().toStdString(), std::move(picture)}));
    }
    shapeList_->BuildStripBitmap();
}

FlRect CFLDlgCrop::PaneUnits(const QWidget* placeholder) const
{
    const QRect g = placeholder->geometry();
    const FlPoint topLeft = ToUnits(g.topLeft());
    // Adds the width and height because QRect's own bottomRight lies one pixel further in: with x
    // 10 and width 100 it gives 109, where the edge needed here is 110.
    const FlPoint bottomRight = ToUnits(QPointF(g.x() + g.width(), g.y() + g.height()));
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Drops everything that belongs to the previous photo, so that a load that fails afterwards leaves
// empty panes and not the old picture.
void CFLDlgCrop::ClearPictures()
{
    loaded_ = false;
    beforeBitmap_.reset();
    afterBitmap_.reset();
    mapping_ = CropPaneMapping();
    afterImageRect_ = {};
}

void CFLDlgCrop::LoadCurrentTarget()
{
    CFLAbstractTracker* target = CurrentTarget();
    // The steps depend on each other: the layout must be settled before the pane areas are read,
    // and LoadCurrentPicture builds its mapping from beforePane_. There must be a current target,
    // as it is used without a test.
    layout()->activate();
    beforePane_ = PaneUnits(BeforePane());
    afterPane_ = PaneUnits(AfterPane());
    ClearPictures();
    const bool loaded = LoadCurrentPicture(target);
    const FlSize size = mapping_.GetImagePixels();
    imageSizeLabel_->setText(loaded ? QStringLiteral("%1 x %2").arg(size.cx).arg(size.cy) : QString());
    CutOutAttr cut;
    target->GetCutOut(&cut);
    cutOutPath_ = cut.path;
    // Comes before UpdateAfterPreview, which reads the selected shape. It also runs when the
    // picture failed to load, because the shape can still be handed to other photos.
    SelectCutOut(cutOutPath_);
    UpdateAfterPreview();
    UpdateTitle();
    update();
}

bool CFLDlgCrop::LoadCurrentPicture(CFLAbstractTracker* target)
{
    CFLAbstractItem* item = nullptr;
    if (!target->GetItem(&item) || !item)
        return false;
    FlRect frame;
    int rotation = 0;
    target->GetRect(&frame);
    target->GetImageRotation(&rotation);
    // Set before the rectangle is worked out, because the fitting below asks the tracker for this
    // ratio.
    tracker_.SetRatio(CropRectTracker::RatioForFrame(frame, rotation));
    std::shared_ptr<gfx::Bitmap> before = item->LoadBitmap(2);
    FlSize source;
    if (!before || before->DecodeFailed() || before->Width() <= 0 || before->Height() <= 0
        || !ReadSourcePixelSize(target, &source))
        return false;
    beforeBitmap_ = std::move(before);
    // Source pixels per preview pixel: a photo 4000 wide with a preview 800 wide gives 5.
    scaleX_ = double(source.cx) / beforeBitmap_->Width();
    scaleY_ = double(source.cy) / beforeBitmap_->Height();
    mapping_ = CropPaneMapping(beforePane_, source);
    tracker_.SetBounds(mapping_.GetImageRect());

    // Kept exactly as stored, so that CropForTarget can write an untouched crop back without
    // rounding.
    cropAsRead_ = CropAttr();
    target->GetCropRect(&cropAsRead_);
    FlRect rect = mapping_.UnitsFromCrop(cropAsRead_);
    int indicateType = 0;
    target->GetIndicateType(&indicateType);
    // Height over width, so an 800 x 600 preview gives 0.75. The rectangle is fitted only for
    // indicate type 1 and only when the tracker's ratio differs from this.
    const float pictureRatio = float(beforeBitmap_->Height()) / float(beforeBitmap_->Width());
    fittedToRatio_ = false;
    if (indicateType == 1 && tracker_.GetRatio() != pictureRatio) {
        const FlRect fitted = CropRectTracker::FitToRatio(rect, tracker_.GetRatio());
        // True only when fitting really changed the rectangle. The stored crop then no longer
        // matches what is shown and must not be reused.
        fittedToRatio_ = fitted != rect;
        rect = fitted;
    }
    tracker_.SetRect(rect);
    // The starting position, against which CropForTarget later tells whether the user moved the
    // rectangle.
    setUpRect_ = rect;
    loaded_ = true;
    return true;
}

void CFLDlgCrop::SelectCutOut(const std::string& path)
{
    const QString wanted = QString::fromStdString(path);
    for (int k = 0; k < shapeList_->GetCount(); ++k) {
        // Case is ignored, so a stored path that differs from the file's only in capitals still
        // finds its shape.
        if (QString::fromStdString(shapeList_->GetItem(k)->path).compare(wanted, Qt::CaseInsensitive) == 0) {
            shapeList_->SelectItem(k);
            shapeList_->ScrollToSelection();
            return;
        }
    }
}

std::string CFLDlgCrop::SelectedShapePath() const
{
    std::string path;
    shapeList_->GetSelectedItem(nullptr, &path, nullptr);
    return path;
}

void CFLDlgCrop::UpdateAfterPreview()
{
    // Works on a copy, since cropping and masking change the bitmap and the before picture is
    // needed again for the next update.
    std::shared_ptr<gfx::Bitmap> after(beforeBitmap_ ? CloneBitmap(beforeBitmap_.get()) : nullptr);
    if (!after) {
        afterBitmap_.reset();
        afterImageRect_ = {};
        cropSizeLabel_->clear();
        for (QLabel* label : edgeLabels_)
            label->clear();
        update();
        return;
    }
    const FlRect& rect = tracker_.GetRect();
    // In source pixels, so the labels give the size in the original file and not in the smaller
    // preview.
    const FlRect pixels = mapping_.PixelsFromUnits(rect);
    cropSizeLabel_->setText(
        QStringLiteral("%1 x %2").arg(pixels.right - pixels.left).arg(std::abs(pixels.bottom - pixels.top)));
    const int edges[4] = {pixels.left, pixels.top, pixels.right, pixels.bottom};
    for (int i = 0; i < 4; ++i)
        edgeLabels_[i]->setText(QString::number(edges[i]));
    if (rect != mapping_.GetImageRect()) {
        // Back from source to preview pixels, with fractions cut off: at a scale of 5, source
        // column 1003 becomes preview column 200.
        const FlRect shown{int(pixels.left / scaleX_), int(pixels.top / scaleY_), int(pixels.right / scaleX_),
                           int(pixels.bottom / scaleY_)};
        CropBitmapInPlace(&after, shown);
    }
    std::string path;
    const gfx::Bitmap* shape = nullptr;
    shapeList_->GetSelectedItem(nullptr, &path, &shape);
    // Masking follows cropping, so the shape is laid over the cropped part and not over the whole
    // photo.
    if (!path.empty() && shape)
        ApplyMaskToAlpha(&after, shape);
    double scale = 0;
    // Measured after the crop, so the remaining part is fitted to the pane by its own proportions.
    afterImageRect_ = CropPaneMapping::FitInPane(afterPane_, after->Width() * CropPaneMapping::kUnitsPerPixel,
                                                 after->Height() * CropPaneMapping::kUnitsPerPixel, &scale);
    afterBitmap_ = std::move(after);
    update(ToPixels(afterPane_).toAlignedRect());
}

bool CFLDlgCrop::CropEnabled() const
{
    return loaded_ && CurrentTarget() && (CurrentTarget()->GetAttributeMask() & kAttrCrop) != 0;
}

// Works out the crop to store for one photo; false means that nothing should be stored for it.
// `following` marks a photo other than the one shown. A rectangle over the whole image gives a
// default CropAttr.
bool CFLDlgCrop::CropForTarget(CFLAbstractTracker* target, bool following, CropAttr* crop) const
{
    const FlRect& rect = tracker_.GetRect();
    *crop = CropAttr();
    if (rect == mapping_.GetImageRect())
        return true;
    // An untouched rectangle reuses the crop as it was read, because going from units to pixels
    // and back could shift it by rounding.
    const bool untouched = !fittedToRatio_ && rect == setUpRect_;
    if (!following) {
        *crop = untouched ? cropAsRead_ : CropAttr::FromPixelRect(mapping_.PixelsFromUnits(rect),
                                                                  mapping_.GetImagePixels());
        return true;
    }
    // The first photo's pixels carried over to a photo of its own size.
    FlRect pixels = mapping_.PixelsFromUnits(rect);
    // For the same reason, an untouched crop takes its pixels from the stored attribute and not
    // from the rectangle on screen.
    if (untouched)
        cropAsRead_.GetPixelRect(mapping_.GetImagePixels(), &pixels);
    CFLAbstractItem* item = nullptr;
    FlSize size;
    if (!target->GetItem(&item) || !item || !ReadSourcePixelSize(target, &size))
        return false;
    // A rectangle that does not fit is not clipped. With a right edge of 2500 in a photo 2400
    // wide, the photo gets the default CropAttr.
    if (Within(pixels, size))
        *crop = CropAttr::FromPixelRect(pixels, size);
    return true;
}

void CFLDlgCrop::ApplyToTarget(CFLAbstractTracker& target)
{
    // Compared by address: every target but the shown one is following.
    const bool following = &target != CurrentTarget();
    // A photo whose picture could not be loaded showed nothing to choose.
    if (!loaded_ && !following)
        return;
    CropAttr crop;
    // If the shown picture did not load there is no rectangle to pass on, so the following photos
    // get only the cut-out.
    const bool withCrop = loaded_ && (target.GetAttributeMask() & kAttrCrop) != 0;
    // Leaves the cut-out of this photo alone too.
    if (withCrop && !CropForTarget(&target, following, &crop))
        return;
    if (withCrop)
        target.SetCropRect(crop);
    if ((target.GetAttributeMask() & kAttrCutOut) != 0) {
        CutOutAttr cut;
        target.GetCutOut(&cut);
        // Only the path changes; idxDecoFrm is written back as it was read.
        target.SetCutOut(SelectedShapePath(), cut.idxDecoFrm);
    }
}

void CFLDlgCrop::accept()
{
    // With no picture and no other photos to apply to, there is nothing to store, so OK closes the
    // dialog as a cancel would.
    if (CurrentTarget() && !loaded_ && !ApplyToAllBox()->isChecked()) {
        CFLDlgRetouchBase::reject();
        return;
    }
    CFLDlgRetouchBase::accept();
}

void CFLDlgCrop::ResetValues()
{
    if (loaded_)
        tracker_.SetRect(mapping_.GetImageRect());
    // The empty path selects the "None" entry. It has to come before UpdateAfterPreview, which
    // would otherwise still apply the old mask.
    SelectCutOut({});
    UpdateAfterPreview();
    shapeList_->ScrollToSelection();
    update();
}

// The previews of this dialog are its own painting.
bool CFLDlgCrop::FilterPreview(std::shared_ptr<gfx::Bitmap>*, bool) { return false; }

// Stays empty because LoadCurrentTarget already shows the target's crop and shape.
void CFLDlgCrop::ShowTargetValues(const CFLAbstractTracker&) {}

// Nothing is typed in this dialog: the crop comes from tracker_ and the shape from the list, so
// there is no entry to refuse.
bool CFLDlgCrop::ValidateValues() { return true; }
