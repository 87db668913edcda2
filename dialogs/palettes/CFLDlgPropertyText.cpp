/*
 * Shows the text style of the selection and applies font, size, colour, style and alignment
 * together as one TextAttr. OnNotify enables the controls by capability and lets ShowStyle fill
 * them, with a blank or a default where the selected texts differ. Nothing is recorded while the
 * user edits: ApplyValues reads the controls afresh and sends nothing if ReadSize refuses the
 * size. Alignment values double as button ids and as indexes into the icon and tooltip arrays, so
 * these must stay in step.
 */
#include "dialogs/palettes/CFLDlgPropertyText.h"

#include "common/DefaultLogFont.h"
#include "common/NumberTexts.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "dialogs/CFLFontComboBox.h"
#include "dialogs/DialogStringIds.h"
#include "dialogs/palettes/PaletteControls.h"
#include "model/CFLJobController.h"
#include "model/CFLPageStateNotify.h"
#include "model/records/AttributeMask.h"
#include "model/records/TextAttr.h"
#include "platform/system/Screen.h"
#include "platform/gfx/PictureResource.h"
#include "widgets/CFLColorButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <vector>

namespace pc = palette_controls;

namespace {

// Sizes offered in the list. Others can be typed, as long as they are whole numbers from kMinSize
// to kMaxSize.
constexpr std::array<int, 18> kSizes = {8, 9, 10, 12, 14, 18, 20, 24, 32, 36, 40, 44, 54, 60, 72, 80, 88, 96};
constexpr int kStartSize = 24;
constexpr int kMinSize = 2;
constexpr int kMaxSize = 1200;
// Enough digits for kMaxSize, 1200; a larger limit would need this raised as well.
constexpr int kMaxSizeDigits = 4;
constexpr QPoint kCornerInset(250, 160);
constexpr int kTextStyleBits =
    kChgFontName | kChgFontSize | kChgTextColor | kChgBold | kChgItalic | kChgUnderline | kChgAlignment;
const QColor kTextDefault(0, 0, 0);

// Buttons in the order of their alignment value: icons and tooltips.
constexpr std::array<int, 4> kAlignIcons = {399, 400, 402, 401};
// Indexed by alignment value like the icons. The constructor loops over the length of this array,
// so both need the same number of entries.
constexpr std::array<unsigned, 4> kAlignTips = {1900, 1901, 1902, 1903};

QToolButton* NewToggle(QWidget* parent, int icon, unsigned tip)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(QPixmap::fromImage(gfx::LoadIconResource(icon))));
    button->setCheckable(true);
    button->setToolTip(LoadString(tip));
    return button;
}

}  // namespace

// Shows a palette that already exists and never creates one; without one the result is null.
// OnNotify ignores its code, so the 0 just asks for a refresh from the current selection.
CFLDlgPropertyText* CFLDlgPropertyText::ShowInstance()
{
    CFLDlgPropertyText* palette = GetExisting();
    if (!palette)
        return nullptr;
    palette->show();
    palette->OnNotify(0);
    return palette;
}

CFLDlgPropertyText::CFLDlgPropertyText(CFLJobController& controller, const CFLFontTable* fonts)
    : CFLDlgPropertyPalette(controller, QStringLiteral("Tekst"), "PropText", 0)
{
    // The user keeps typing into the view while the palette appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* form = new QFormLayout;
    font_ = new CFLFontComboBox(fonts, this);
    font_->FillFontList();
    font_->SelectDefaultFont();
    font_->setMaxVisibleItems(8);
    form->addRow(QStringLiteral("L&ettertype:"), font_);

    size_ = new QComboBox(this);
    size_->setEditable(true);
    // Enter applies; it never adds the typed size to the list.
    size_->setInsertPolicy(QComboBox::NoInsert);
    for (int size : kSizes)
        size_->addItem(QString::number(size));
    // kStartSize has to be one of kSizes, or the index is -1 and the box starts without a choice.
    // 24 is found at index 7.
    size_->setCurrentIndex(FindSizeIndex(kStartSize));
    size_->lineEdit()->setMaxLength(kMaxSizeDigits);
    form->addRow(QStringLiteral("&Formaat:"), size_);

    color_ = pc::NewColorButton(this, kTextDefault);
    form->addRow(QStringLiteral("&Kleur:"), color_);

    auto* styleRow = new QHBoxLayout;
    bold_ = NewToggle(this, 396, 1867);
    italic_ = NewToggle(this, 397, 1868);
    underline_ = NewToggle(this, 398, 1869);
    for (QToolButton* button : {bold_, italic_, underline_})
        styleRow->addWidget(button);
    styleRow->addStretch();
    // A row of buttons gets no label buddy of its own: without one the
    // mnemonic would show as a literal "&".
    auto* styleLabel = new QLabel(QStringLiteral("S&tijl:"), this);
    styleLabel->setBuddy(bold_);
    form->addRow(styleLabel, styleRow);

    auto* alignRow = new QHBoxLayout;
    align_ = new QButtonGroup(this);
    // Checking one button releases the others, which ShowStyle relies on when it checks just the
    // new one.
    align_->setExclusive(true);
    for (int alignment = 0; alignment < int(kAlignTips.size()); ++alignment) {
        QToolButton* button = NewToggle(this, kAlignIcons[alignment], kAlignTips[alignment]);
        // The id is the alignment value, so checkedId() can go into the record directly.
        align_->addButton(button, alignment);
        alignRow->addWidget(button);
    }
    alignRow->addStretch();
    AlignButton(kAlignLeft)->setChecked(true);
    auto* alignLabel = new QLabel(QStringLiteral("Uit&lijning:"), this);
    alignLabel->setBuddy(AlignButton(kAlignLeft));
    form->addRow(alignLabel, alignRow);

    Body()->addLayout(form);
    AttachAndPlace();
}

QToolButton* CFLDlgPropertyText::AlignButton(int alignment) const
{
    // The cast holds because the constructor adds nothing but QToolButtons to the group. An id
    // without a button gives null.
    return static_cast<QToolButton*>(align_->button(alignment));
}

QRect CFLDlgPropertyText::DefaultRect() const
{
    const QRect work = OwnerWorkArea();
    if (work.isEmpty())
        return CFLDlgPropertyPalette::DefaultRect();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. A work area of 1920
    // by 1040 at the origin puts the corner at (1670, 880). A palette too large for that spot is
    // moved inside by AttachAndPlace.
    return QRect(QPoint(work.right() + 1, work.bottom() + 1) - kCornerInset, frameGeometry().size());
}

void CFLDlgPropertyText::hideEvent(QHideEvent* event)
{
    // Closing just hides the palette, so its place is stored at that moment and not only when it
    // is destroyed.
    SavePlacement();
    CFLDlgPropertyPalette::hideEvent(event);
}

int CFLDlgPropertyText::FindSizeIndex(int size)
{
    for (int i = 0; i < int(kSizes.size()); ++i)
        if (kSizes[i] == size)
            return i;
    // QComboBox takes -1 as "no current item", so callers can pass the result on unchecked.
    return -1;
}

void CFLDlgPropertyText::SetControlsEnabled(bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(font_), static_cast<QWidget*>(size_),
                             static_cast<QWidget*>(color_)})
        control->setEnabled(enabled);
    for (QToolButton* button : {bold_, italic_, underline_})
        button->setEnabled(enabled);
    for (QAbstractButton* button : align_->buttons())
        button->setEnabled(enabled);
}

void CFLDlgPropertyText::OnNotify(int)
{
    CFLPageStateNotify* subject = GetSubject();
    if (!subject)
        return;
    const bool texts = subject->GetSelectionCapabilities() & kAttrTextStyle;
    SetControlsEnabled(texts);
    // With no text style to show, the disabled controls keep their last contents.
    if (texts)
        ShowStyle();
}

void CFLDlgPropertyText::ShowStyle()
{
    TextAttr style;
    // A set bit in `differ` marks a field in which the selected texts do not agree; its value in
    // `style` is not used.
    const int differ = GetSubject()->GetSelectionTextStyle(&style);
    if (differ & kChgFontName)
        font_->setCurrentIndex(-1);
    else
        font_->SelectFontByName(QString::fromStdU16String(style.fontName.Text()));

    if (differ & kChgFontSize) {
        size_->setCurrentIndex(-1);
        // ReadSize refuses the empty text, so texts of different sizes need a size from the user
        // before anything can be applied.
        size_->setEditText(QString());
    } else {
        const int index = FindSizeIndex(style.fontSize);
        // The index goes first, since setting -1 clears the edit text. Size 12 selects index 3;
        // size 11 is not in the list, gets -1 and is then written as text.
        size_->setCurrentIndex(index);
        if (index < 0)
            size_->setEditText(QString::number(style.fontSize));
    }

    // A style that differs shows as off, the same as one that is off everywhere. Applying then
    // switches it off for the whole selection unless the user presses the button.
    bold_->setChecked(!(differ & kChgBold) && style.styleBold);
    italic_->setChecked(!(differ & kChgItalic) && style.styleItalic);
    underline_->setChecked(!(differ & kChgUnderline) && style.styleUnderLine);
    pc::SetSwatch(color_, (differ & kChgTextColor) ? kTextDefault : pc::ToColor(style.color));

    const int alignment = (differ & kChgAlignment) ? kAlignLeft : style.alignment;
    // An alignment value without a button leaves the present choice checked.
    if (QAbstractButton* button = align_->button(alignment))
        button->setChecked(true);
}

// Returns 0 for a refused entry, which cannot be mistaken for a size because the smallest one is
// 2. "1200" passes; "1201", "12.5" and an empty box do not.
int CFLDlgPropertyText::ReadSize()
{
    const QString text = size_->currentText();
    bool number = false;
    const int size = text.toInt(&number);
    if (IsUnsignedNumberText(text.toStdString()) && number && size >= kMinSize && size <= kMaxSize)
        return size;
    UserMessages::ShowWarning(kStringOutOfRange, "Voer een geldige waarde binnen het bereik in.");
    size_->setFocus();
    // With the whole text selected, the user's next key replaces the refused entry.
    size_->lineEdit()->selectAll();
    return 0;
}

void CFLDlgPropertyText::ApplyValues()
{
    // Kept before the call below, which can start a refresh that rewrites the size box.
    const QString sizeText = size_->currentText();
    const int size = ReadSize();
    if (size == 0)
        return;
    TextAttr style;
    FlLogFont font;
    GetDefaultLogFont(&font);
    // The default face is put in first, as the starting value that GetItemFont may overwrite with
    // the chosen item's face.
    QString face = QString::fromStdString(font.faceName);
    font_->GetItemFont(font_->currentIndex(), &face, nullptr, nullptr);
    style.fontName = CFLString(face.toStdU16String());
    // The narrowing loses nothing, as ReadSize lets through no more than 1200.
    style.fontSize = std::int16_t(size);
    style.color = pc::FromColor(color_->GetColor());
    style.styleBold = bold_->isChecked() ? 1 : 0;
    style.styleItalic = italic_->isChecked() ? 1 : 0;
    style.styleUnderLine = underline_->isChecked() ? 1 : 0;
    // checkedId() is -1 when no button is checked, which is no alignment value; left is sent
    // instead.
    style.alignment = align_->checkedId() < 0 ? kAlignLeft : align_->checkedId();
    // The mask covers every field, so the defaults shown for differing texts are applied to the
    // whole selection as well.
    JobController().SetTextStyle(style, kTextStyleBits);
    // The refresh the change sets off may have replaced the typed text.
    size_->setEditText(sizeText);
}
