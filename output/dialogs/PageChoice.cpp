/*
 * Translates between PageRangeFlags and two groups of controls, and turns the user's choice into a
 * list of pages. SetFlags writes the flags into the controls and ChosenFlags reads them back, so
 * the controls themselves hold the state. CheckPages passes those flags and the range text to
 * MakeOutputPageList and judges the choice by whether any page came out. The click handlers keep
 * the range field in step with the radio buttons.
 */
#include "output/dialogs/PageChoice.h"

#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "model/CFLJobController.h"
#include "output/OutputStringIds.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The subset list's entries, in the order the three texts sort into.
constexpr int kSubsetEvery = 0;
constexpr int kSubsetEven = 1;
constexpr int kSubsetOdd = 2;

QRadioButton* NewRadioButton(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QRadioButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

}  // namespace

PageChoice::PageChoice(const Texts& texts, const CFLJobController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    auto* pagesGroup = new QGroupBox(QString::fromUtf8(texts.pagesGroup), this);
    // The four radio buttons share this group box as parent, which makes Qt treat them as
    // exclusive: checking one unchecks the others.
    allButton_ = NewRadioButton(texts.all, "allPages", pagesGroup);
    rangeButton_ = NewRadioButton(texts.range, "rangePages", pagesGroup);
    rangeEdit_ = new QLineEdit(pagesGroup);
    rangeEdit_->setObjectName(QStringLiteral("rangeEdit"));
    currentButton_ = NewRadioButton(texts.current, "currentPage", pagesGroup);
    markedButton_ = NewRadioButton(texts.marked, "markedPages", pagesGroup);
    auto* pagesColumn = new QVBoxLayout(pagesGroup);
    pagesColumn->addWidget(allButton_);
    pagesColumn->addWidget(rangeButton_);
    pagesColumn->addWidget(rangeEdit_);
    pagesColumn->addWidget(currentButton_);
    pagesColumn->addWidget(markedButton_);

    auto* subsetGroup = new QGroupBox(QString::fromUtf8(texts.subsetGroup), this);
    subsetList_ = new QComboBox(subsetGroup);
    subsetList_->setObjectName(QStringLiteral("subsetList"));
    // The order of these entries must match kSubsetEvery, kSubsetEven and kSubsetOdd, since
    // SetFlags and ChosenFlags work with the index and not the text.
    subsetList_->addItem(LoadStringOr(kStringAllInRange, "Alle pagina's in bereik"));
    subsetList_->addItem(LoadStringOr(kStringEvenInRange, "Even pagina's in bereik"));
    subsetList_->addItem(LoadStringOr(kStringOddInRange, "Oneven pagina's in bereik"));
    auto* subsetRow = new QHBoxLayout(subsetGroup);
    subsetRow->addWidget(subsetList_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pagesGroup);
    column->addWidget(subsetGroup);

    // `clicked` comes from the user only; setChecked does not emit it. SetFlags can therefore
    // check a button without moving the focus to the range field.
    connect(rangeButton_, &QRadioButton::clicked, this, &PageChoice::OnRangeText);
    for (QRadioButton* other : {allButton_, currentButton_, markedButton_})
        connect(other, &QRadioButton::clicked, this, &PageChoice::OnRangeOther);
    SetFlags(PageRangeFlags::kAll | PageRangeFlags::kEvery);
}

void PageChoice::SetFlags(int flags)
{
    if (flags & PageRangeFlags::kRange)
        rangeButton_->setChecked(true);
    else if (flags & PageRangeFlags::kCurrent)
        currentButton_->setChecked(true);
    else if (flags & PageRangeFlags::kMarked)
        markedButton_->setChecked(true);
    else
        allButton_->setChecked(true);
    // The range text always starts empty, even for a range.
    rangeEdit_->clear();
    // No click handler runs for a button checked in code, so the field's state is set here.
    rangeEdit_->setEnabled(rangeButton_->isChecked());

    if (flags & PageRangeFlags::kOddOnly)
        subsetList_->setCurrentIndex(kSubsetOdd);
    else if (flags & PageRangeFlags::kEvenOnly)
        subsetList_->setCurrentIndex(kSubsetEven);
    else
        subsetList_->setCurrentIndex(kSubsetEvery);
}

int PageChoice::ChosenFlags() const
{
    // Exactly one subset bit and one selection bit are combined: with the range button checked and
    // the even entry chosen, the result is kRange | kEvenOnly.
    int flags = PageRangeFlags::kEvery;
    if (subsetList_->currentIndex() == kSubsetEven)
        flags = PageRangeFlags::kEvenOnly;
    else if (subsetList_->currentIndex() == kSubsetOdd)
        flags = PageRangeFlags::kOddOnly;
    if (rangeButton_->isChecked())
        flags |= PageRangeFlags::kRange;
    else if (currentButton_->isChecked())
        flags |= PageRangeFlags::kCurrent;
    else if (markedButton_->isChecked())
        flags |= PageRangeFlags::kMarked;
    else
        flags |= PageRangeFlags::kAll;
    return flags;
}

QString PageChoice::GetRangeText() const
{
    return rangeEdit_->text();
}

// `pages` must not be null, as its contents decide the answer. The message and the change of focus
// happen only when it is empty.
bool PageChoice::CheckPages(OutputPageList* pages) const
{
    // Tells apart the two reasons for an empty list: non-zero means the selection itself was
    // valid, zero that it was not.
    int ok = 0;
    MakeOutputPageList(controller_, ChosenFlags(), rangeEdit_->text(), pages, &ok);
    if (!pages->empty())
        return true;
    UserMessages::ShowWarning(kStringInvalidRange, "Het opgegeven uitvoerbereik is ongeldig.");
    // A valid choice that the subset emptied is corrected in the subset.
    (ok ? static_cast<QWidget*>(subsetList_) : ChosenRangeControl())->setFocus();
    return false;
}

// The typed range is dropped, not kept: going from the range to all pages and back gives an empty
// field.
void PageChoice::OnRangeOther()
{
    rangeEdit_->clear();
    rangeEdit_->setEnabled(false);
}

void PageChoice::OnRangeText()
{
    rangeEdit_->setEnabled(true);
    rangeEdit_->setFocus();
}

// Follows the same order as ChosenFlags, with "all" as the fallback, so the focus lands on the
// control the flags came from.
QWidget* PageChoice::ChosenRangeControl() const
{
    if (rangeButton_->isChecked())
        return rangeEdit_;
    if (currentButton_->isChecked())
        return currentButton_;
    if (markedButton_->isChecked())
        return markedButton_;
    return allButton_;
}
