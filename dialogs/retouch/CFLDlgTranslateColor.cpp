/*
 * Edits three colour axes and previews them on a copy whose own balance has been taken out.
 * PrepareCopy must run before FilterPreview, because it saves the balance that the unchanged pane
 * puts back. The changed pane applies the slider values to the same source instead, so neither
 * pane gets a balance on top of another.
 */
#include "dialogs/retouch/CFLDlgTranslateColor.h"

#include "dialogs/DialogStringIds.h"
#include "dialogs/retouch/RetouchValueGroup.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/RebuildFlags.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

RetouchValueGroup::Setup Axis(const char* title, int sliderId, int editId, const char* left, const char* right)
{
    // Four characters are just enough for the longest value, -100.
    return {QString::fromUtf8(title), sliderId, editId, -100, 100, 4, QString::fromUtf8(left), QString::fromUtf8(right)};
}

}  // namespace

CFLDlgTranslateColor::CFLDlgTranslateColor(QWidget* parent)
    : CFLDlgRetouchBase(QStringLiteral("Kleurbalans"), parent)
{
    red_ = new RetouchValueGroup(Axis(" &Rode kleur ", 1057, 1060, "Cyaan", "Rood"), this);
    green_ = new RetouchValueGroup(Axis(" &Groene kleur ", 1058, 1062, "Magenta", "Groen"), this);
    blue_ = new RetouchValueGroup(Axis(" &Blauwe kleur ", 1059, 1064, "Geel", "Blauw"), this);
    for (RetouchValueGroup* axis : {red_, green_, blue_}) {
        ValueLayout()->addWidget(axis);
        axis->SetChangeHandler([this] { UpdatePreview(); });
    }
    ResetButton()->setText(QStringLiteral("R&eset"));
}

int CFLDlgTranslateColor::PreviewRebuildFlags() const { return kRebuildAll; }

void CFLDlgTranslateColor::PrepareCopy(CFLAbstractTracker& copy)
{
    // Clearing first means that a copy which fills in nothing leaves a neutral balance, not the
    // one saved from an earlier copy.
    copyBalance_ = {};
    copy.GetColorBalance(&copyBalance_.red, &copyBalance_.green, &copyBalance_.blue);
    // This has to follow the read, which would otherwise return the zeros written here.
    copy.SetColorBalance(0, 0, 0);
}

bool CFLDlgTranslateColor::FilterPreview(std::shared_ptr<gfx::Bitmap>* picture, bool withDialogValues)
{
    // The source was built without a balance, so even the unchanged pane needs the saved one
    // applied.
    if (!withDialogValues)
        return TranslateColorBitmap(picture, copyBalance_.red, copyBalance_.green, copyBalance_.blue, 0);
    return TranslateColorBitmap(picture, red_->Value(), green_->Value(), blue_->Value(), 0);
}

void CFLDlgTranslateColor::ShowTargetValues(const CFLAbstractTracker& target)
{
    ColourBalanceSetting balance;
    target.GetColorBalance(&balance.red, &balance.green, &balance.blue);
    red_->SetValue(balance.red);
    green_->SetValue(balance.green);
    blue_->SetValue(balance.blue);
}

void CFLDlgTranslateColor::ResetValues()
{
    for (RetouchValueGroup* axis : {red_, green_, blue_})
        axis->SetValue(0);
}

bool CFLDlgTranslateColor::ValidateValues()
{
    // Evaluation stops at the first axis that fails, so a single warning appears and the focus
    // stays in that axis's edit.
    return red_->Validate(kStringSignedRange) && green_->Validate(kStringSignedRange)
           && blue_->Validate(kStringSignedRange);
}

void CFLDlgTranslateColor::ApplyToTarget(CFLAbstractTracker& target)
{
    target.SetColorBalance(static_cast<std::int16_t>(red_->Value()), static_cast<std::int16_t>(green_->Value()),
                           static_cast<std::int16_t>(blue_->Value()));
}
