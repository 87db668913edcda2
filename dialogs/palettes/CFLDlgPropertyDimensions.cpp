/*
 * Shows the selection's position and size and applies what the user types or steps. OnNotify loads
 * the values and clears changeMask_; edits and steps set bits in it, and a changed side can pull
 * the other along through ratio_. ApplyValues checks the marked fields again, converts them to
 * page units and sends them with the mask. The reference sizes hold what the selection measured at
 * the last refresh or apply, so that a new position is checked at the size it is about to get.
 */
#include "dialogs/palettes/CFLDlgPropertyDimensions.h"

#include "common/NumberTexts.h"
#include "common/Preferences.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "dialogs/DialogStringIds.h"
#include "dialogs/palettes/DimensionUnit.h"
#include "dialogs/palettes/PaletteControls.h"
#include "dialogs/palettes/PaletteSelection.h"
#include "model/CFLJobController.h"
#include "model/CFLPageStateNotify.h"
#include "model/CmdResult.h"
#include "model/records/AttributeMask.h"
#include "platform/Units.h"
#include "widgets/NumberSpinBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <cstdlib>

namespace pc = palette_controls;

namespace {

// CanScaleSelection only answers whether the selection may go there.
constexpr int kScaleFlags = 3;

int Bit(CFLDlgPropertyDimensions::Field field) { return 1 << field; }

// Relies on the enum's order: x and y come before width and height.
bool IsPosition(CFLDlgPropertyDimensions::Field field) { return field <= CFLDlgPropertyDimensions::kFieldY; }

// The field a side's ratio derives, and the position a side is checked with.
CFLDlgPropertyDimensions::Field OtherSide(CFLDlgPropertyDimensions::Field side)
{
    return side == CFLDlgPropertyDimensions::kFieldWidth ? CFLDlgPropertyDimensions::kFieldHeight
                                                         : CFLDlgPropertyDimensions::kFieldWidth;
}

CFLDlgPropertyDimensions::Field PositionOf(CFLDlgPropertyDimensions::Field side)
{
    return side == CFLDlgPropertyDimensions::kFieldWidth ? CFLDlgPropertyDimensions::kFieldX
                                                         : CFLDlgPropertyDimensions::kFieldY;
}

// Going from 20 to 30 gives 1.5. A zero reference gives 1, which avoids the division and leaves
// the scale alone.
double ScaleFactor(double value, double reference) { return reference == 0 ? 1.0 : value / reference; }

}  // namespace

CFLDlgPropertyDimensions::CFLDlgPropertyDimensions(CFLJobController& controller)
    : CFLDlgPropertyPalette(controller, QStringLiteral("Afmetingen"), "PropDimension", 4)
{
    struct Row {
        const char* group;
        const char* label;
        int maxLength;
        pc::NumberForm form;
    };
    const Row rows[] = {
        {"Plaatsing", "&Horizontaal:", 7, pc::NumberForm::kSignedDecimal},
        {"Plaatsing", "&Verticaal:", 7, pc::NumberForm::kSignedDecimal},
        {"Formaat", "&Breedte:", 6, pc::NumberForm::kDecimal},
        {"Formaat", "Hoogt&e:", 6, pc::NumberForm::kDecimal},
    };
    // Fields 0 and 1 share the first group box, 2 and 3 the second. After the loop this still
    // points at the second grid, which puts the ratio check box in row 2, below the height.
    QGridLayout* grid = nullptr;
    for (int i = 0; i < 4; ++i) {
        const auto field = Field(i);
        if (i % 2 == 0) {
            auto* group = new QGroupBox(QString::fromUtf8(rows[i].group), this);
            grid = new QGridLayout(group);
            Body()->addWidget(group);
        }
        auto* label = new QLabel(QString::fromUtf8(rows[i].label), this);
        edits_[i] = pc::NewNumberBox(this, rows[i].maxLength, rows[i].form);
        label->setBuddy(edits_[i]);
        units_[i] = new QLabel(this);
        grid->addWidget(label, i % 2, 0);
        grid->addWidget(edits_[i], i % 2, 1);
        grid->addWidget(units_[i], i % 2, 2);
        // A refresh writes the texts without this: only the user's changes
        // are marked.
        connect(edits_[i], &NumberSpinBox::TextEdited, this, [this, field] { changeMask_ |= Bit(field); });
        edits_[i]->SetStepHandler([this, field](int steps) {
            if (IsPosition(field))
                StepPosition(field, steps);
            else
                StepSize(field, steps);
        });
        // Nothing is derived from a position, so only the sizes need work when their edit is left.
        if (!IsPosition(field))
            connect(edits_[i], &NumberSpinBox::editingFinished, this, [this, field] { LeaveSizeEdit(field); });
    }
    keepRatio_ = new QCheckBox(QStringLiteral("Va&ste verhoudingen"), this);
    keepRatio_->setChecked(true);
    grid->addWidget(keepRatio_, 2, 0, 1, 3);
    connect(keepRatio_, &QCheckBox::clicked, this, &CFLDlgPropertyDimensions::OnRatioClicked);

    SetUnitLabels(GetUnitType());
    for (int i = 0; i < 4; ++i)
        Show(Field(i));
    AttachAndPlace();
}

const DimensionUnit& CFLDlgPropertyDimensions::Unit() const { return DimensionUnit::ForUnitType(GetUnitType()); }

// The longer page side limits width and height alike, so an item may be wider than a portrait
// page.
double CFLDlgPropertyDimensions::LargestSize() const { return Unit().Largest(std::max(pageSize_.cx, pageSize_.cy)); }

void CFLDlgPropertyDimensions::SetUnitLabels(int unitType)
{
    if (unitType != kUnitInch && unitType != kUnitMm)
        return;
    const QString label = LoadString(DimensionUnit::ForUnitType(unitType).LabelId());
    for (QLabel* unit : units_)
        unit->setText(label);
}

void CFLDlgPropertyDimensions::Show(Field field) { edits_[field]->SetText(Unit().Format(values_[field])); }

void CFLDlgPropertyDimensions::OnNotify(int)
{
    FlSize page;
    if (!JobController().GetPageSize(&page) || page.cx == 0 || page.cy == 0)
        return;
    pageSize_ = page;
    // Dropping the marks also drops entries not yet applied: ApplyValues sends nothing that is
    // unmarked.
    changeMask_ = 0;
    const CFLPageStateNotify* subject = GetSubject();
    const int capabilities = subject ? subject->GetSelectionCapabilities() : 0;
    const bool position = capabilities & kAttrPosition;
    const bool size = capabilities & kAttrSize;
    if (subject) {
        edits_[kFieldX]->setEnabled(position);
        edits_[kFieldY]->setEnabled(position);
        edits_[kFieldWidth]->setEnabled(size);
        edits_[kFieldHeight]->setEnabled(size);
    }
    if (position || size) {
        FlRect bounds;
        // The subject cannot be null here: without one the capabilities are 0, and both flags are
        // false.
        const int differ = subject->GetSelectionBounds(&bounds);
        // The edges may come in reverse order: left 500 and right 300 still show a width of 200.
        const std::int32_t shown[] = {bounds.left, bounds.top, std::abs(bounds.right - bounds.left),
                                      std::abs(bounds.bottom - bounds.top)};
        for (int i = 0; i < 4; ++i) {
            // A field on which the selected items differ goes blank; its entry in values_ keeps
            // the earlier number.
            if (differ & Bit(Field(i))) {
                edits_[i]->SetText(QString());
            } else {
                values_[i] = Unit().FromPage(shown[i]);
                Show(Field(i));
            }
        }
    }
    // The ratio belongs to one item; a lock over several would distort them.
    const bool single = CountPaletteSelection(JobController()).total == 1;
    keepRatio_->setEnabled(single && size);
    const double width = values_[kFieldWidth];
    const double height = values_[kFieldHeight];
    // Width 40 and height 20 give 0.5, so a new width of 60 derives a height of 30. Zero switches
    // the derivation off and must never reach DeriveOtherSide, which divides by it.
    ratio_ = (single && width != 0 && height != 0) ? height / width : 0;
    refWidth_ = width;
    refHeight_ = height;
}

// The number comes from the edit's text, not from values_, so a step starts at what was typed. The
// text is tested first, and the controller is not asked about something that is no number. The
// scale factors pass on a size change still pending: a width edited from 20 to 30 has the position
// checked at 1.5 times the width.
bool CFLDlgPropertyDimensions::TryPosition(Field field, double delta, bool showMessage)
{
    const QString text = edits_[field]->Text();
    const double value = ReadDecimalText(text) + delta;
    const std::int32_t page = Unit().ToPage(value);
    const bool accepted = IsSignedNumberText(text.toStdString())
                          && JobController().CanScaleSelection(
                              field == kFieldX ? page : 0, field == kFieldY ? page : 0,
                              ScaleFactor(values_[kFieldWidth], refWidth_),
                              ScaleFactor(values_[kFieldHeight], refHeight_), kScaleFlags);
    if (accepted) {
        values_[field] = value;
        return true;
    }
    if (showMessage)
        pc::RefuseEntry(kStringOutOfRange, edits_[field]);
    return false;
}

bool CFLDlgPropertyDimensions::TrySize(Field field, bool showMessage)
{
    const QString text = edits_[field]->Text();
    const double value = ReadDecimalText(text);
    const double smallest = Unit().Smallest();
    // The last condition keeps the far edge past position 0. With a smallest size of 1 and x at
    // -30, a width of 25 ends at -5 and is refused; 31 ends at 1 and passes.
    if (IsUnsignedNumberText(text.toStdString()) && value >= smallest && value <= LargestSize()
        && value + values_[PositionOf(field)] >= smallest) {
        values_[field] = value;
        return true;
    }
    if (showMessage)
        pc::RefuseEntry(kStringOutOfRange, edits_[field]);
    return false;
}

void CFLDlgPropertyDimensions::StepPosition(Field field, int steps)
{
    // A refused step leaves the value and its text: the box must keep
    // showing where the selection is.
    if (!TryPosition(field, steps * Unit().Step(), false)) {
        QApplication::beep();
        return;
    }
    values_[field] = Unit().Rounded(values_[field]);
    Show(field);
    // Show writes the text without marking the field, so a step has to mark it itself.
    changeMask_ |= Bit(field);
}

void CFLDlgPropertyDimensions::StepSize(Field field, int steps)
{
    // The result is ignored on purpose: a valid typed number becomes the start of the step, and
    // after an invalid one the step starts from the last accepted value.
    TrySize(field, false);
    const double stepped = Unit().Rounded(values_[field] + steps * Unit().Step());
    // Unlike a position, a size stops at its limit instead of being refused: with smallest 1 and
    // step 0.5, a step down from 1 stays at 1.
    values_[field] = std::min(std::max(stepped, Unit().Smallest()), LargestSize());
    Show(field);
    changeMask_ |= Bit(field);
    // The beep only warns. The derived side stays stored, shown and marked, and ApplyValues checks
    // it again.
    if (keepRatio_->isChecked() && keepRatio_->isEnabled() && ratio_ != 0 && DeriveOtherSide(field))
        QApplication::beep();
}

// Callers make sure that ratio_ is not 0. The result is stored even when it is out of range; the
// return value is the only sign of that.
bool CFLDlgPropertyDimensions::DeriveOtherSide(Field from)
{
    const Field other = OtherSide(from);
    values_[other] = other == kFieldHeight ? ratio_ * values_[kFieldWidth] : values_[kFieldHeight] / ratio_;
    Show(other);
    changeMask_ |= Bit(other);
    const double tooSmall = other == kFieldHeight ? Unit().TooSmallHeight() : Unit().TooSmallWidth();
    return values_[other] <= tooSmall || values_[other] > LargestSize();
}

void CFLDlgPropertyDimensions::LeaveSizeEdit(Field field)
{
    // Only a side the user changed drags the other along: an untouched one
    // would send a size the item already has, as a step of its own.
    if (!(changeMask_ & Bit(field)))
        return;
    // If the text is refused, the other side is derived from the last accepted value of this one.
    TrySize(field, false);
    if (keepRatio_->isChecked() && ratio_ != 0)
        DeriveOtherSide(field);
}

void CFLDlgPropertyDimensions::OnRatioClicked(bool checked)
{
    // Width leads when the lock is switched on: the height is recalculated, even if it was the
    // side edited last.
    if (checked && ratio_ != 0)
        DeriveOtherSide(kFieldWidth);
}

void CFLDlgPropertyDimensions::ApplyValues()
{
    // A side that still has the focus may not have been taken in yet. Doing that first updates its
    // value and the derived side, so the position check below uses the final size.
    for (const Field side : {kFieldWidth, kFieldHeight}) {
        if (edits_[side]->hasFocus())
            LeaveSizeEdit(side);
    }
    for (int i = 0; i < 4; ++i) {
        const auto field = Field(i);
        if (!(changeMask_ & Bit(field)))
            continue;
        // The first refused field stops the whole apply, so no part of the entry is sent. The
        // marks stay, and the next apply tries the same fields again.
        if (!(IsPosition(field) ? TryPosition(field, 0, true) : TrySize(field, true)))
            return;
    }
    if (changeMask_ == 0)
        return;
    std::array<std::int32_t, 4> page{};
    for (int i = 0; i < 4; ++i)
        page[i] = Unit().ToPage(values_[i]);
    FlRect rect;
    // Right and bottom are built on left and top, which are 0 when unmarked. A width of 5000 alone
    // gives right 5000; together with x 1000 it gives 6000. The mask tells the controller which of
    // the numbers count.
    rect.left = (changeMask_ & Bit(kFieldX)) ? page[kFieldX] : 0;
    rect.top = (changeMask_ & Bit(kFieldY)) ? page[kFieldY] : 0;
    rect.right = (changeMask_ & Bit(kFieldWidth)) ? rect.left + page[kFieldWidth] : 0;
    rect.bottom = (changeMask_ & Bit(kFieldHeight)) ? rect.top + page[kFieldHeight] : 0;
    // A small size can pass in the display unit and still become 0 page units; then nothing is
    // sent.
    if (((changeMask_ & Bit(kFieldWidth)) && page[kFieldWidth] == 0)
        || ((changeMask_ & Bit(kFieldHeight)) && page[kFieldHeight] == 0))
        return;
    const int mask = changeMask_;
    if (JobController().SetPositionSize(rect, mask) != kCmdOk) {
        UserMessages::ShowWarning(kStringOutOfRange, nullptr);
        return;
    }
    // The selection now has this size, so later position checks must scale from it. The marks are
    // not cleared here; OnNotify does that.
    refWidth_ = values_[kFieldWidth];
    refHeight_ = values_[kFieldHeight];
}
