/*
 * Edits a list of named paper sizes in memory and writes it to the settings when the dialog is
 * closed with its Close button. The constructor reads the unit, the limits, the controls and the
 * stored papers in that order, each step using the one before. After that entries_ and the rows of
 * list_ run in parallel: a row number is an index into both, and each change is made to entries_
 * first because selecting a row calls ShowEntry. New and Update pass the typed fields through
 * CheckTyped before they touch the list. Sizes stay in display units until WriteEntries turns them
 * into 0.1 mm.
 */
#include "dialogs/CFLDlgUserDefined.h"

#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "dialogs/DialogStringIds.h"
#include "model/CFLPaperInfoMgr.h"
#include "platform/Units.h"
#include "widgets/NameLimits.h"
#include "widgets/WidgetStringIds.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The size edits take four digits.
constexpr int kMaxSizeText = 9999;
// A limit of 0 in the catalogue falls back to these (the width's maximum is
// smaller than the height's on purpose).
constexpr int kFallbackWidthMin = 2032;
// 6096 and 9144 are 2400 and 3600 in 0.01 inch, and the minimum of 2032 is 800.
constexpr int kFallbackWidthMax = 6096;
constexpr int kFallbackHeightMin = 2032;
constexpr int kFallbackHeightMax = 9144;
// Larger than 420 x 297 mm both ways prints at the lower resolution.
constexpr int kLargePrintDpi = 180;
constexpr int kPrintDpi = 360;

const char kCustomPaperSizeKey[] = "CustomPaperSize";
// Not a line break: the two characters that separate the stored fields.
const char kFieldSeparator[] = "\\n";

// 0.1 mm to 0.01 inch, cut to a whole number.
int ToInches(int paperUnits) { return static_cast<int>((paperUnits + 1.27) * 0.39370078740157477); }

// 0.01 inch to 0.1 mm; the settings are read back as whole numbers, so the
// fraction goes here already.
int FromInches(int inches) { return static_cast<int>(inches * 2.54); }

// Takes 0.1 mm and accepts either orientation. Both sides must be over the limit: 4300 x 3000
// gives 180, while 5000 x 2900 and exactly 4200 x 2970 give 360.
int PrintDpiFor(int width, int height)
{
    const bool large = (width > 4200 && height > 2970) || (width > 2970 && height > 4200);
    return large ? kLargePrintDpi : kPrintDpi;
}

// A size edit with its spinner: typing takes any four digits, so that a value
// out of range is refused with its message, while a click of the spinner
// moves by one and stays within the range.
class PaperSizeBox : public QSpinBox {
public:
    PaperSizeBox(QWidget* parent, int low, int high) : QSpinBox(parent), low_(low), high_(high)
    {
        // Wider than the permitted range on purpose: Qt would otherwise correct or block the typed
        // value before CheckTyped could refuse it.
        setRange(0, kMaxSizeText);
    }

    // Only the sign of the step count matters, so a page key moves by one as well. A value outside
    // the range jumps to its nearest end: from 0, with a minimum of 2032, either arrow gives 2032.
    // The minimum must not exceed the maximum, as std::clamp requires.
    void stepBy(int steps) override { setValue(std::clamp(value() + (steps > 0 ? 1 : -1), low_, high_)); }

protected:
    // Both arrows stay usable at 0 and 9999, where Qt would disable one of them; either can bring
    // the value back into the range.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    // The permitted range in display units, kept apart from the range of QSpinBox itself.
    int low_;
    int high_;
};

}  // namespace

CFLDlgUserDefined::CFLDlgUserDefined(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Aangepast paginaformaat"));
    // Comes before ReadLimits and LoadEntries, which both convert by this flag. It is read once,
    // so the unit stays the same while the dialog is open.
    inchMode_ = GetUnitType() == kUnitInch;
    ReadLimits();
    BuildLayout();
    LoadEntries();
    if (!entries_.empty()) {
        list_->setCurrentRow(0);
        // Fills the fields even if row 0 was current already, when the list would send no signal.
        ShowEntry(0);
    } else {
        widthBox_->setValue(widthMin_);
        heightBox_->setValue(heightMin_);
    }
    UpdateButtons();
}

CFLDlgUserDefined::~CFLDlgUserDefined() = default;

// Leaves the four limits in display units, ready for the boxes, the range labels and CheckTyped.
void CFLDlgUserDefined::ReadLimits()
{
    widthMin_ = kFallbackWidthMin;
    // Used when there is no catalogue at all; a catalogue whose width maximum is 0 gets
    // kFallbackWidthMax instead.
    widthMax_ = PaperLimits::kDefaultMax;
    heightMin_ = kFallbackHeightMin;
    heightMax_ = kFallbackHeightMax;
    if (const CFLPaperInfoMgr* papers = CFLPaperInfoMgr::GetInstance()) {
        const PaperLimits& limits = papers->limits;
        widthMin_ = limits.widthMin != 0 ? limits.widthMin : kFallbackWidthMin;
        widthMax_ = limits.widthMax != 0 ? limits.widthMax : kFallbackWidthMax;
        heightMin_ = limits.heightMin != 0 ? limits.heightMin : kFallbackHeightMin;
        heightMax_ = limits.heightMax != 0 ? limits.heightMax : kFallbackHeightMax;
    }
    if (inchMode_) {
        // The conversion adds half a unit before it cuts, which rounds to the nearest: 2032 gives
        // 800.5 and so 800.
        widthMin_ = ToInches(widthMin_);
        widthMax_ = ToInches(widthMax_);
        heightMin_ = ToInches(heightMin_);
        heightMax_ = ToInches(heightMax_);
    }
}

void CFLDlgUserDefined::BuildLayout()
{
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("paperList"));
    connect(list_, &QListWidget::currentRowChanged, this, &CFLDlgUserDefined::ShowEntry);
    auto* listLabel = new QLabel(QStringLiteral("Aangepa&st paginaformaat:"), this);
    listLabel->setBuddy(list_);

    newButton_ = new QPushButton(QStringLiteral("&Nieuw"), this);
    newButton_->setObjectName(QStringLiteral("newButton"));
    // Enter in the name edit thus adds a paper and does not close the dialog.
    newButton_->setDefault(true);
    updateButton_ = new QPushButton(QStringLiteral("&Bijwerken"), this);
    updateButton_->setObjectName(QStringLiteral("updateButton"));
    deleteButton_ = new QPushButton(QStringLiteral("Verwij&deren"), this);
    deleteButton_->setObjectName(QStringLiteral("deleteButton"));
    closeButton_ = new QPushButton(QStringLiteral("S&luiten"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    connect(newButton_, &QPushButton::clicked, this, &CFLDlgUserDefined::AddEntry);
    connect(updateButton_, &QPushButton::clicked, this, &CFLDlgUserDefined::UpdateEntry);
    connect(deleteButton_, &QPushButton::clicked, this, &CFLDlgUserDefined::DeleteEntry);
    connect(closeButton_, &QPushButton::clicked, this, &CFLDlgUserDefined::accept);

    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setMaxLength(kMaxNameLength);
    // The boxes take their limits here and keep copies, so ReadLimits has to run first.
    widthBox_ = new PaperSizeBox(this, widthMin_, widthMax_);
    widthBox_->setObjectName(QStringLiteral("widthEdit"));
    heightBox_ = new PaperSizeBox(this, heightMin_, heightMax_);
    heightBox_->setObjectName(QStringLiteral("heightEdit"));

    const QString unit = inchMode_ ? QStringLiteral("in") : QStringLiteral("mm");
    // With the fallback width limits this reads "mm       [ 2032 - 6096 ]", or "in       [ 800 -
    // 2400 ]" in inches.
    const auto rangeText = [&unit](int low, int high) {
        return QStringLiteral("%1       [ %2 - %3 ]").arg(unit).arg(low).arg(high);
    };
    auto* sizeGroup = new QGroupBox(QStringLiteral(" Papierformaat"), this);
    auto* sizeGrid = new QGridLayout(sizeGroup);
    auto* widthLabel = new QLabel(QStringLiteral("B&reedte: "), sizeGroup);
    widthLabel->setBuddy(widthBox_);
    auto* heightLabel = new QLabel(QStringLiteral("&Hoogte: "), sizeGroup);
    heightLabel->setBuddy(heightBox_);
    sizeGrid->addWidget(widthLabel, 0, 0);
    sizeGrid->addWidget(widthBox_, 0, 1);
    sizeGrid->addWidget(new QLabel(rangeText(widthMin_, widthMax_), sizeGroup), 0, 2);
    sizeGrid->addWidget(heightLabel, 1, 0);
    sizeGrid->addWidget(heightBox_, 1, 1);
    sizeGrid->addWidget(new QLabel(rangeText(heightMin_, heightMax_), sizeGroup), 1, 2);
    sizeGrid->addWidget(new QLabel(QStringLiteral("0,1 mm / 0,01 inch"), sizeGroup), 2, 0, 1, 3);

    auto* chosenGroup = new QGroupBox(QStringLiteral(" Geselecteerde aangepaste paginainstellingen "), this);
    auto* chosenLayout = new QVBoxLayout(chosenGroup);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("N&aam:"), chosenGroup);
    nameLabel->setBuddy(nameEdit_);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(nameEdit_, 1);
    chosenLayout->addLayout(nameRow);
    chosenLayout->addWidget(sizeGroup);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(newButton_);
    listButtons->addWidget(updateButton_);
    listButtons->addWidget(deleteButton_);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(listLabel);
    listColumn->addWidget(list_, 1);
    listColumn->addLayout(listButtons);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(closeButton_);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(chosenGroup);
    rightColumn->addStretch(1);
    rightColumn->addLayout(closeRow);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(listColumn, 1);
    layout->addLayout(rightColumn, 1);
}

// Without a catalogue the list stays empty, and the user can still add papers.
void CFLDlgUserDefined::LoadEntries()
{
    CFLPaperInfoMgr* papers = CFLPaperInfoMgr::GetInstance();
    if (!papers)
        return;
    // The stored list, not the catalogue's copy of it, which may be older.
    papers->LoadCustomPapers();
    for (const CFLPaperInfo& paper : papers->customPapers) {
        // A nameless value cannot be written back, nor chosen in the page set-up.
        if (paper.GetPaperName().empty())
            continue;
        Entry entry;
        entry.name = QString::fromStdString(paper.GetPaperName());
        entry.storedWidth = paper.GetSizeX();
        entry.storedHeight = paper.GetSizeY();
        // The round trip through inches can lose a little: 2970 becomes 1169, and 1169 converted
        // back is 2969. The stored size is kept beside the display size for that reason.
        entry.width = inchMode_ ? ToInches(entry.storedWidth) : entry.storedWidth;
        entry.height = inchMode_ ? ToInches(entry.storedHeight) : entry.storedHeight;
        entry.keepsStoredSize = true;
        entries_.push_back(entry);
        list_->addItem(entry.name);
    }
}

void CFLDlgUserDefined::ShowEntry(int row)
{
    // The list reports row -1 when nothing is selected; the fields then keep what they show.
    if (row < 0 || row >= static_cast<int>(entries_.size()))
        return;
    const Entry& entry = entries_[static_cast<std::size_t>(row)];
    nameEdit_->setText(entry.name);
    widthBox_->setValue(entry.width);
    heightBox_->setValue(entry.height);
}

// The result has keepsStoredSize false, so an entry added from it is written with its typed size,
// converted if needed.
CFLDlgUserDefined::Entry CFLDlgUserDefined::TypedEntry() const
{
    Entry entry;
    entry.name = nameEdit_->text();
    entry.width = widthBox_->value();
    entry.height = heightBox_->value();
    return entry;
}

// Stops at the first rule broken, so one message is shown at a time. Pass -1 for a new entry,
// which matches no row and compares the name with all entries.
bool CFLDlgUserDefined::CheckTyped(int ownRow) const
{
    const Entry typed = TypedEntry();
    if (typed.name.isEmpty() || typed.name.size() > kMaxNameLength) {
        UserMessages::ShowWarning(kStringEnterPaperName, nullptr);
        return false;
    }
    // The stored value separates its fields with these two characters; a
    // name holding them would shift every field read back.
    if (typed.name.contains(QLatin1String(kFieldSeparator))) {
        UserMessages::ShowWarning(kStringInvalidCharacters, nullptr);
        return false;
    }
    // Typed values and limits are both in display units here, and the limits themselves are
    // permitted.
    if (typed.width < widthMin_ || typed.width > widthMax_ || typed.height < heightMin_ ||
        typed.height > heightMax_) {
        UserMessages::ShowWarning(kStringInvalidPaperSize, nullptr);
        return false;
    }
    // This reserved name is compared without regard to case. The two comparisons below are exact,
    // so "Foto" and "foto" can stand beside each other.
    if (typed.name.compare(LoadString(kStringUserDefinedEntry), Qt::CaseInsensitive) == 0) {
        UserMessages::ShowPlain(kStringPaperNameExists);
        return false;
    }
    for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
        if (row != ownRow && entries_[static_cast<std::size_t>(row)].name == typed.name) {
            UserMessages::ShowWarning(kStringPaperNameExists, nullptr);
            return false;
        }
    }
    if (const CFLPaperInfoMgr* papers = CFLPaperInfoMgr::GetInstance()) {
        const std::string name = typed.name.toStdString();
        for (const CFLPaperInfo& paper : papers->standardPapers) {
            if (paper.GetPaperName() == name) {
                UserMessages::ShowWarning(kStringPaperNameExists, nullptr);
                return false;
            }
        }
    }
    return true;
}

void CFLDlgUserDefined::AddEntry()
{
    if (!CheckTyped(-1))
        return;
    // The entry goes in before its row is selected, since the selection calls ShowEntry with the
    // new row number.
    entries_.push_back(TypedEntry());
    list_->addItem(entries_.back().name);
    list_->setCurrentRow(list_->count() - 1);
    UpdateButtons();
}

// The entry being changed is left out of the duplicate test, so its size can change under the same
// name. The size comparison has to come before the new width and height are stored. Once
// keepsStoredSize is false it stays false, even if the old numbers are typed again.
void CFLDlgUserDefined::UpdateEntry()
{
    const int row = list_->currentRow();
    if (row < 0 || !CheckTyped(row))
        return;
    Entry& entry = entries_[static_cast<std::size_t>(row)];
    const Entry typed = TypedEntry();
    // A new name alone keeps the size as it was stored.
    entry.keepsStoredSize = entry.keepsStoredSize && typed.width == entry.width && typed.height == entry.height;
    entry.name = typed.name;
    entry.width = typed.width;
    entry.height = typed.height;
    list_->item(row)->setText(entry.name);
    list_->setCurrentRow(row);
    UpdateButtons();
}

void CFLDlgUserDefined::DeleteEntry()
{
    const int row = list_->currentRow();
    if (row < 0 || !UserQuestions::AskYesNo(kStringDeletePaper))
        return;
    entries_.erase(entries_.begin() + row);
    {
        // Removing the row makes the list choose another current row. Its signal is held back, and
        // the code below picks the row and fills the fields itself.
        const QSignalBlocker quiet(list_);
        delete list_->takeItem(row);
    }
    if (!entries_.empty()) {
        // The entry that moves up into the gap is selected, or the new last one: deleting row 2 of
        // three gives min(2, 1) = 1.
        const int next = std::min(row, static_cast<int>(entries_.size()) - 1);
        list_->setCurrentRow(next);
        // Called directly because the list may already have made this row current, and
        // setCurrentRow then sends no signal.
        ShowEntry(next);
    } else {
        nameEdit_->clear();
        widthBox_->setValue(widthMin_);
        heightBox_->setValue(heightMin_);
    }
    UpdateButtons();
}

// Has to run after each change in the number of entries. Close needs at least one paper, either an
// own entry or a standard one.
void CFLDlgUserDefined::UpdateButtons()
{
    const bool hasEntries = !entries_.empty();
    updateButton_->setEnabled(hasEntries);
    deleteButton_->setEnabled(hasEntries);
    const CFLPaperInfoMgr* papers = CFLPaperInfoMgr::GetInstance();
    closeButton_->setEnabled(hasEntries || (papers && !papers->standardPapers.empty()));
}

void CFLDlgUserDefined::WriteEntries() const
{
    // The old key goes first, so that a shorter list leaves no values of deleted papers behind.
    DeleteRegKey(platform::RegHive::User, RegKeyPath(kCustomPaperSizeKey));
    CFLPaperInfoMgr::StoreCustomPaperCount(static_cast<int>(entries_.size()));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        CFLPaperInfo paper;
        // Stored ids count from 1 while entries_ counts from 0: the first entry gets id 1 and is
        // stored under 1.
        paper.SetPaperId(static_cast<int>(i) + 1);
        paper.SetPaperName(entry.name.toStdString());
        if (entry.keepsStoredSize) {
            paper.SetSizeX(entry.storedWidth);
            paper.SetSizeY(entry.storedHeight);
        } else {
            // A typed size in inches is converted once, here: 827 becomes 2100.58 and is stored as
            // 2100.
            paper.SetSizeX(inchMode_ ? FromInches(entry.width) : entry.width);
            paper.SetSizeY(inchMode_ ? FromInches(entry.height) : entry.height);
        }
        paper.SetWindowsPaperId(-1);
        paper.SetObdiPaperId(-1);
        // Reads the sizes back from the paper, where they are in 0.1 mm in both unit modes, so it
        // must follow the branch above.
        paper.SetPrintDpi(PrintDpiFor(paper.GetSizeX(), paper.GetSizeY()));
        CFLPaperInfoMgr::StoreCustomPaper(static_cast<int>(i) + 1, paper);
    }
}

void CFLDlgUserDefined::accept()
{
    // The method can be reached without a click on the button, so the button's state is tested
    // again.
    if (!closeButton_->isEnabled())
        return;
    // Writes entries_ only: a name or size typed without New or Update afterwards is not saved.
    WriteEntries();
    // Counts from 0 like entries_, one less than the stored id, and is -1 when no row is selected.
    chosenIndex_ = list_->currentRow();
    QDialog::accept();
}

void CFLDlgUserDefined::reject()
{
    // Looks at the catalogue's papers and not at entries_, because Cancel drops the edits made
    // here. Papers deleted in the list but not yet written still count, and without a catalogue
    // Cancel is refused.
    const CFLPaperInfoMgr* papers = CFLPaperInfoMgr::GetInstance();
    if (!papers || (papers->standardPapers.empty() && papers->customPapers.empty()))
        return;
    QDialog::reject();
}
