/*
 * Fills the angle and mirror controls from the selection and sends the user's changes to the job
 * controller as one RotateFlip call. A page-state notification clears changeMask_, reads the
 * selection and picks the free angle box or the quarter-turn list. Edits by the user add bits to
 * changeMask_, and steps and list choices also set angle_, but the page stays as it is until
 * ApplyValues runs. Typed text becomes angle_ through ValidateAngle, which both stepping and
 * applying call first.
 */
#include "dialogs/palettes/CFLDlgPropertyRotateFlip.h"

#include "common/NumberTexts.h"
#include "common/StringTable.h"
#include "dialogs/DialogStringIds.h"
#include "dialogs/palettes/PaletteControls.h"
#include "dialogs/palettes/PaletteSelection.h"
#include "model/CFLJobController.h"
#include "model/CFLPageStateNotify.h"
#include "model/records/AttrChangeMask.h"
#include "model/records/AttributeMask.h"
#include "model/records/FlipWord.h"
#include "widgets/NumberSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pc = palette_controls;

namespace {

// The last one-decimal value below a full turn. The arrows end here because ValidateAngle refuses
// 360.
constexpr float kLargestAngle = 359.9f;
constexpr float kAngleStep = 0.1f;
// OnQuarterTurnChosen uses the list index to look up this array, so the items must be added in the
// same order. Its clamp to 0..3 relies on there being four entries.
constexpr int kQuarterTurns[] = {0, 90, 180, 270};

}  // namespace

CFLDlgPropertyRotateFlip::CFLDlgPropertyRotateFlip(CFLJobController& controller)
    : CFLDlgPropertyPalette(controller, QStringLiteral("Draaien/spiegelen"), "PropRotateFlip", 1)
{
    angleEdit_ = pc::NewNumberBox(this, 5, pc::NumberForm::kDecimal);
    quarterTurns_ = new QComboBox(this);
    for (const int turn : kQuarterTurns)
        quarterTurns_->addItem(QString::number(turn));
    quarterTurns_->setCurrentIndex(0);
    // Both sit in one place; the selection decides which one shows.
    angleStack_ = new QStackedWidget(this);
    angleStack_->addWidget(angleEdit_);
    angleStack_->addWidget(quarterTurns_);
    auto* angleLabel = new QLabel(QStringLiteral("&Draaien:"), this);
    angleLabel->setBuddy(angleEdit_);
    degrees_ = new QLabel(LoadString(kStringDegrees), this);
    auto* angleRow = new QGridLayout;
    angleRow->addWidget(angleLabel, 0, 0);
    angleRow->addWidget(angleStack_, 0, 1);
    angleRow->addWidget(degrees_, 0, 2);
    Body()->addLayout(angleRow);

    auto* flips = new QGroupBox(QStringLiteral("Spiegelen van onderdelen"), this);
    auto* flipLayout = new QVBoxLayout(flips);
    flipH_ = pc::NewCheck(QStringLiteral("&Horizontaal"), this);
    flipV_ = pc::NewCheck(QStringLiteral("&Verticaal"), this);
    flipLayout->addWidget(flipH_);
    flipLayout->addWidget(flipV_);
    Body()->addWidget(flips);

    ShowAngle();
    // A refresh writes the angle without this: only the user's typing marks it.
    connect(angleEdit_, &NumberSpinBox::TextEdited, this, [this] {
        if (angle_ >= 0 && angle_ < 360)
            changeMask_ |= kChgAngle;
    });
    angleEdit_->SetStepHandler([this](int steps) { StepAngle(steps); });
    // activated comes from the user's choice, not from setCurrentIndex, so a refresh that moves
    // the list leaves changeMask_ at 0.
    connect(quarterTurns_, &QComboBox::activated, this, &CFLDlgPropertyRotateFlip::OnQuarterTurnChosen);
    // clicked is likewise not sent when a refresh sets the box from code. With toggled, showing
    // the selection would count as a change.
    connect(flipH_, &QCheckBox::clicked, this, [this] { changeMask_ |= kChgFlipHorizontal; });
    connect(flipV_, &QCheckBox::clicked, this, [this] { changeMask_ |= kChgFlipVertical; });
    AttachAndPlace();
}

void CFLDlgPropertyRotateFlip::ShowAngle() { angleEdit_->SetText(FormatDecimalText(angle_, 1)); }

int CFLDlgPropertyRotateFlip::ChooseAngleControls()
{
    const SelectionCounts counts = CountPaletteSelection(JobController());
    // Both counts must be 1: a layout frame together with one text gives 1 and 2 and falls to the
    // next case.
    if (counts.layoutFrames == 1 && counts.total == 1) {
        angleStack_->setCurrentWidget(quarterTurns_);
        angleEdit_->setEnabled(true);
        quarterTurns_->setEnabled(true);
        return 1;
    }
    if (counts.layoutFrames > 0) {
        angleEdit_->setEnabled(false);
        quarterTurns_->setEnabled(false);
        return -1;
    }
    if (counts.total == 0)
        return -1;
    angleStack_->setCurrentWidget(angleEdit_);
    angleEdit_->setEnabled(true);
    quarterTurns_->setEnabled(true);
    return 0;
}

void CFLDlgPropertyRotateFlip::OnNotify(int)
{
    CFLPageStateNotify* subject = GetSubject();
    if (!subject)
        return;
    // Each refresh starts a new round of edits: bits for changes not yet applied are dropped here.
    changeMask_ = 0;
    // For the boxes below, 2 shows as differing, 1 as on and any other value as off.
    int flipH = 2;
    int flipV = 2;
    float angle = 0;
    const int capabilities = subject->GetSelectionCapabilities();
    // One call returns both angle and flips, so either capability is reason enough to make it. The
    // part that is not supported goes unused below.
    if (capabilities & (kAttrRotate | kAttrFlip))
        subject->GetSelectionRotateFlip(&flipH, &flipV, &angle);
    if (!(capabilities & kAttrRotate)) {
        // The quarter-turn list keeps its state.
        angleEdit_->setEnabled(false);
    } else {
        // A result of -1 matches neither branch, so the angle and the list keep what they show.
        const int controls = ChooseAngleControls();
        if (controls == 0) {
            angle_ = angle;
            ShowAngle();
        } else if (controls == 1) {
            // The fraction is cut off before the comparison: 90.0 becomes "90" and selects index
            // 1. Without a match the list stays where it was.
            const QString whole = QString::number(int(angle));
            for (int i = 0; i < quarterTurns_->count(); ++i) {
                if (quarterTurns_->itemText(i).startsWith(whole)) {
                    quarterTurns_->setCurrentIndex(i);
                    break;
                }
            }
        }
    }
    const bool flip = capabilities & kAttrFlip;
    flipH_->setEnabled(flip);
    flipV_->setEnabled(flip);
    // Without the flip capability the boxes are disabled but keep their last state.
    if (flip) {
        pc::ShowCheck(flipH_, flipH == 2, flipH == 1);
        pc::ShowCheck(flipV_, flipV == 2, flipV == 1);
    }
}

// On failure angle_ keeps its last good value, which StepAngle depends on. An entry of 359.9 is
// taken, 360 is refused.
bool CFLDlgPropertyRotateFlip::ValidateAngle()
{
    const QString text = angleEdit_->Text();
    const double value = ReadDecimalText(text);
    if (!IsUnsignedNumberText(text.toStdString()) || value < 0 || value >= 360)
        return false;
    angle_ = float(value);
    return true;
}

void CFLDlgPropertyRotateFlip::StepAngle(int steps)
{
    // A valid typed angle is the one stepped; otherwise the last one.
    ValidateAngle();
    // Steps are tenths of a degree and may be negative: 45.0 with three steps gives 45.3, while
    // 359.8 with five steps would pass 360 and ends at 359.9.
    angle_ += float(steps) * kAngleStep;
    // No wrap-around: the arrows stop at either end.
    angle_ = std::min(std::max(angle_, 0.0f), kLargestAngle);
    ShowAngle();
    changeMask_ |= kChgAngle;
}

void CFLDlgPropertyRotateFlip::OnQuarterTurnChosen(int index)
{
    angle_ = float(kQuarterTurns[std::clamp(index, 0, 3)]);
    changeMask_ |= kChgAngle;
}

void CFLDlgPropertyRotateFlip::ApplyValues()
{
    // A layout frame turns by the list; the edit may hold anything then.
    if (CountPaletteSelection(JobController()).layoutFrames == 0 && !ValidateAngle()) {
        // A refused angle stops the whole apply, so changed flips are not sent either.
        pc::RefuseEntry(kStringAngleRange, angleEdit_);
        return;
    }
    // Both boxes are read whether or not the user touched them; changeMask_ tells the controller
    // which were changed. The mask is not cleared here but by the next OnNotify.
    const int flipFlags = (pc::IsOnForApply(flipH_) ? kFlipHorizontal : 0)
                          | (pc::IsOnForApply(flipV_) ? kFlipVertical : 0);
    JobController().RotateFlip(angle_, flipFlags, changeMask_);
}
