/*
 * Sets one softness value and previews it on a reduced picture. FilterPreview scales the softness
 * to the preview's width, softens the edges, then applies the colour adjustments and last the
 * transparency of the preview copy. The target itself receives the unscaled value from the slider.
 */
#include "dialogs/retouch/CFLDlgSoftEdge.h"

#include "dialogs/DialogStringIds.h"
#include "dialogs/retouch/RetouchPreviewValues.h"
#include "dialogs/retouch/RetouchValueGroup.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/RebuildFlags.h"

#include <QVBoxLayout>

CFLDlgSoftEdge::CFLDlgSoftEdge(QWidget* parent)
    : CFLDlgRetouchBase(QStringLiteral("Zachte randen"), parent)
{
    softness_ = new RetouchValueGroup(
        {QStringLiteral(" Zachtheid "), 1065, 1066, 0, 100, 3, QStringLiteral("0"), QStringLiteral("100")}, this);
    ValueLayout()->addWidget(softness_);
    softness_->SetChangeHandler([this] { UpdatePreview(); });
}

int CFLDlgSoftEdge::PreviewRebuildFlags() const { return kRebuildCropAndCutOut; }

double CFLDlgSoftEdge::PreviewScale(const gfx::Bitmap* preview) const
{
    std::shared_ptr<gfx::Bitmap> full;
    FlSize fullSize;
    FlSize previewSize;
    const CFLAbstractTracker* target = CurrentTarget();
    // A missing target, an unreadable picture or a zero width ends in the neutral factor, which
    // also keeps the division below from dividing by zero.
    if (!target || target->GetBitmap(&full) != 1 || !GetImageSize(full.get(), &fullSize) || fullSize.cx == 0
        || !GetImageSize(preview, &previewSize))
        return 1.0;
    return static_cast<double>(previewSize.cx) / fullSize.cx;
}

bool CFLDlgSoftEdge::FilterPreview(std::shared_ptr<gfx::Bitmap>* picture, bool withDialogValues)
{
    const CFLAbstractTracker* copy = PreviewTracker();
    std::int16_t softness = 0;
    if (withDialogValues)
        softness = static_cast<std::int16_t>(softness_->Value());
    else if (copy)
        copy->GetSoftEdge(&softness);
    if (softness != 0) {
        // The cast drops the fraction. With a full picture 3000 wide and a preview 300 wide the
        // factor is 0.1, so softness 50 becomes 5 and softness 58 also becomes 5.
        const int scaled = static_cast<int>(softness * PreviewScale(picture->get()));
        if (!SoftEdgeBitmap(picture, scaled, 0))
            return false;
    }
    if (!RetouchPreviewValues::Read(copy).Apply(picture))
        return false;
    std::int16_t transparency = 0;
    // Transparency is read from the copy for both panes, since this dialog does not change it; a
    // copy that does not answer with 1 leaves the picture opaque as far as this step goes.
    if (copy && copy->GetTransparency(&transparency) == 1 && transparency != 0)
        return ApplyTransparency(picture, transparency);
    return true;
}

void CFLDlgSoftEdge::ShowTargetValues(const CFLAbstractTracker& target)
{
    std::int16_t softness = 0;
    target.GetSoftEdge(&softness);
    softness_->SetValue(softness);
}

void CFLDlgSoftEdge::ResetValues() { softness_->SetValue(0); }

bool CFLDlgSoftEdge::ValidateValues() { return softness_->Validate(kStringUnsignedRange); }

void CFLDlgSoftEdge::ApplyToTarget(CFLAbstractTracker& target)
{
    target.SetSoftEdge(static_cast<std::int16_t>(softness_->Value()));
}
