#include "output/dialogs/CFLDlgPrint.h"

#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "model/CFLJobController.h"
#include "output/OutputPageList.h"
#include "output/dialogs/CopiesSpinBox.h"
#include "output/printing/CPrinterInfo.h"
#include "output/printing/MakerPrinters.h"
#include "output/printing/PrinterCatalog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdint>

namespace {

constexpr unsigned kStringAllInRange = 305;
constexpr unsigned kStringEvenInRange = 306;
constexpr unsigned kStringOddInRange = 307;
constexpr int kStringInvalidRange = 20040;
constexpr int kStringInvalidCopies = 20041;

// The subset list's entries, in the order the three texts sort into.
constexpr int kSubsetEven = 1;
constexpr int kSubsetOdd = 2;

// Shared with the export dialog: the last crop-mark choice of either.
constexpr char kCropMarksValue[] = "Tombo";

std::string ExportKey()
{
    return RegKeyPath("Export");
}

}  // namespace

CFLDlgPrint::CFLDlgPrint(const CPrinterInfo* callerPrinter, QWidget* parent)
    : QDialog(parent), callerPrinter_(callerPrinter)
{
    setWindowTitle(QStringLiteral("Afdrukken"));
    BuildLayout();
}

CFLDlgPrint::~CFLDlgPrint() = default;

void CFLDlgPrint::BuildLayout()
{
    auto* printerGroup = new QGroupBox(QStringLiteral(" &Naam printer"), this);
    printerList_ = new QComboBox(printerGroup);
    printerList_->setObjectName(QStringLiteral("printerList"));
    propertiesButton_ = new QPushButton(QStringLiteral("&Eigenschappen..."), printerGroup);
    propertiesButton_->setObjectName(QStringLiteral("propertiesButton"));
    propertiesButton_->setAutoDefault(false);
    auto* printerRow = new QHBoxLayout(printerGroup);
    printerRow->addWidget(printerList_, 1);
    printerRow->addWidget(propertiesButton_);

    auto* pagesGroup = new QGroupBox(QStringLiteral(" Pagina's "), this);
    allButton_ = new QRadioButton(QStringLiteral("&Alle"), pagesGroup);
    allButton_->setObjectName(QStringLiteral("allPages"));
    rangeButton_ = new QRadioButton(QStringLiteral("&Bereik   (bijvoorbeeld:1,2,5,6-8)"), pagesGroup);
    rangeButton_->setObjectName(QStringLiteral("rangePages"));
    rangeEdit_ = new QLineEdit(pagesGroup);
    rangeEdit_->setObjectName(QStringLiteral("rangeEdit"));
    currentButton_ = new QRadioButton(QStringLiteral("H&uidige pagina"), pagesGroup);
    currentButton_->setObjectName(QStringLiteral("currentPage"));
    markedButton_ = new QRadioButton(QStringLiteral("A&lleen gemarkeerde pagina's"), pagesGroup);
    markedButton_->setObjectName(QStringLiteral("markedPages"));
    auto* pagesColumn = new QVBoxLayout(pagesGroup);
    pagesColumn->addWidget(allButton_);
    pagesColumn->addWidget(rangeButton_);
    pagesColumn->addWidget(rangeEdit_);
    pagesColumn->addWidget(currentButton_);
    pagesColumn->addWidget(markedButton_);

    auto* subsetGroup = new QGroupBox(QStringLiteral(" Pagina&subset "), this);
    subsetList_ = new QComboBox(subsetGroup);
    subsetList_->setObjectName(QStringLiteral("subsetList"));
    auto* subsetRow = new QHBoxLayout(subsetGroup);
    subsetRow->addWidget(subsetList_);

    auto* copiesGroup = new QGroupBox(QStringLiteral(" Aan&tal exemplaren "), this);
    copiesEdit_ = new CopiesSpinBox(copiesGroup);
    copiesEdit_->setObjectName(QStringLiteral("copiesEdit"));
    cropMarksBox_ = new QCheckBox(QStringLiteral("Sn&ijlijn"), copiesGroup);
    cropMarksBox_->setObjectName(QStringLiteral("cropMarks"));
    auto* copiesRow = new QHBoxLayout(copiesGroup);
    copiesRow->addWidget(copiesEdit_);
    copiesRow->addWidget(cropMarksBox_);

    printButton_ = new QPushButton(QStringLiteral("A&fdrukken"), this);
    printButton_->setObjectName(QStringLiteral("printButton"));
    printButton_->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("Annuleren"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(printButton_);
    buttonRow->addWidget(cancelButton);

    auto* column = new QVBoxLayout(this);
    column->addWidget(printerGroup);
    column->addWidget(pagesGroup);
    column->addWidget(subsetGroup);
    column->addWidget(copiesGroup);
    column->addLayout(buttonRow);

    connect(propertiesButton_, &QPushButton::clicked, this, &CFLDlgPrint::OnProperties);
    connect(printButton_, &QPushButton::clicked, this, &CFLDlgPrint::OnPrint);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(rangeButton_, &QRadioButton::clicked, this, &CFLDlgPrint::OnRangeText);
    for (QRadioButton* other : {allButton_, currentButton_, markedButton_})
        connect(other, &QRadioButton::clicked, this, &CFLDlgPrint::OnRangeOther);
}

void CFLDlgPrint::showEvent(QShowEvent* event)
{
    // The caller sets the crop-mark choice after construction: the controls
    // are filled when the dialog first shows.
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CFLDlgPrint::OnInitDialog()
{
    FillPrinterList();
    connect(printerList_, &QComboBox::currentIndexChanged, this, &CFLDlgPrint::OnSelchangePrinter);

    allButton_->setChecked(true);
    rangeEdit_->clear();
    rangeEdit_->setEnabled(false);

    subsetList_->addItem(LoadStringOr(kStringAllInRange, "Alle pagina's in bereik"));
    subsetList_->addItem(LoadStringOr(kStringEvenInRange, "Even pagina's in bereik"));
    subsetList_->addItem(LoadStringOr(kStringOddInRange, "Oneven pagina's in bereik"));
    subsetList_->setCurrentIndex(0);

    cropMarksBox_->setEnabled(cropMarksAvailable_);
    if (cropMarksAvailable_) {
        std::uint32_t cropMarks = 0;
        ReadRegDword(platform::RegHive::User, ExportKey(), kCropMarksValue, &cropMarks);
        cropMarksBox_->setChecked(cropMarks != 0);
    }
}

void CFLDlgPrint::FillPrinterList()
{
    const PrinterCatalog* catalog = PrinterCatalog::Get();
    const std::vector<PrinterEntry> printers = catalog ? catalog->Printers() : std::vector<PrinterEntry>();
    const bool fromCaller = callerPrinter_ && !callerPrinter_->GetPrinterName().isEmpty();
    QString wanted;
    if (fromCaller)
        wanted = callerPrinter_->GetPrinterName();
    else if (catalog)
        wanted = catalog->DefaultPrinterName();

    const QString match = ReadPrinterMatch();
    bool found = false;
    for (const PrinterEntry& printer : printers) {
        if (!IsMakerPrinter(printer.makeAndModel, match))
            continue;
        InsertPrinterSorted(printer.name);
        if (found || printer.name != wanted)
            continue;
        found = true;
        printerInfo_ = OpenPrinterInfo(printer.name);
        // The last printer used comes back with its paper, quality and copies.
        if (printerInfo_ && fromCaller)
            printerInfo_->CopyFrom(*callerPrinter_);
    }
    if (printerList_->count() > 0) {
        if (found) {
            printerList_->setCurrentIndex(printerList_->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive));
        } else {
            printerList_->setCurrentIndex(0);
            printerInfo_ = OpenPrinterInfo(printerList_->itemText(0));
        }
    }
    UpdatePrinterButtons();
}

void CFLDlgPrint::InsertPrinterSorted(const QString& name)
{
    int index = 0;
    while (index < printerList_->count()
           && QString::compare(printerList_->itemText(index), name, Qt::CaseInsensitive) <= 0)
        ++index;
    printerList_->insertItem(index, name);
}

std::unique_ptr<CPrinterInfo> CFLDlgPrint::OpenPrinterInfo(const QString& name) const
{
    auto info = std::make_unique<CPrinterInfo>();
    if (!info->Open(name))
        return nullptr;
    return info;
}

void CFLDlgPrint::UpdatePrinterButtons()
{
    const bool open = printerInfo_ && printerInfo_->IsValid();
    printButton_->setEnabled(open);
    propertiesButton_->setEnabled(open);
}

void CFLDlgPrint::OnSelchangePrinter()
{
    // A newly chosen printer starts from its driver's defaults.
    printerInfo_.reset();
    if (printerList_->currentIndex() >= 0)
        printerInfo_ = OpenPrinterInfo(printerList_->currentText());
    UpdatePrinterButtons();
}

void CFLDlgPrint::OnProperties()
{
    if (!printerInfo_ || !printerInfo_->IsValid())
        return;
    // The paper settings hold no copies: the typed count stays as it is.
    int result = CPrinterInfo::kIdCancel;
    printerInfo_->EditDocumentProperties(&result, this);
}

void CFLDlgPrint::OnPrint()
{
    if (!printerInfo_ || !printerInfo_->IsValid())
        return;
    // A field without a number is refused before the pages are looked at.
    bool copiesAreNumber = false;
    const int copies = copiesEdit_->Value(&copiesAreNumber);
    if (!copiesAreNumber) {
        RefuseCopies();
        return;
    }

    const int flags = ChosenFlags();
    OutputPageList pages;
    int ok = 0;
    MakeOutputPageList(*CFLJobController::GetInstance(), flags, rangeEdit_->text(), &pages, &ok);
    if (pages.empty()) {
        UserMessages::ShowWarning(kStringInvalidRange, "Het opgegeven uitvoerbereik is ongeldig.");
        // A valid choice that the subset emptied is corrected in the subset.
        (ok ? static_cast<QWidget*>(subsetList_) : ChosenRangeControl())->setFocus();
        return;
    }
    if (copies < 1 || copies > CopiesSpinBox::kMaxCopies) {
        RefuseCopies();
        return;
    }

    printerInfo_->SetCopies(copies);
    flags_ = flags;
    rangeText_ = rangeEdit_->text();
    cropMarks_ = cropMarksBox_->isChecked();
    if (cropMarksAvailable_)
        WriteRegDword(platform::RegHive::User, ExportKey(), kCropMarksValue, cropMarks_ ? 1 : 0);
    accept();
}

void CFLDlgPrint::OnRangeOther()
{
    rangeEdit_->clear();
    rangeEdit_->setEnabled(false);
}

void CFLDlgPrint::OnRangeText()
{
    rangeEdit_->setEnabled(true);
    rangeEdit_->setFocus();
}

int CFLDlgPrint::ChosenFlags() const
{
    int flags = PageRangeFlags::kEvery;
    if (subsetList_->currentIndex() == kSubsetEven)
        flags = PageRangeFlags::kEvenOnly;
    else if (subsetList_->currentIndex() == kSubsetOdd)
        flags = PageRangeFlags::kOddOnly;
    if (allButton_->isChecked())
        flags |= PageRangeFlags::kAll;
    else if (rangeButton_->isChecked())
        flags |= PageRangeFlags::kRange;
    else if (currentButton_->isChecked())
        flags |= PageRangeFlags::kCurrent;
    else if (markedButton_->isChecked())
        flags |= PageRangeFlags::kMarked;
    return flags;
}

QWidget* CFLDlgPrint::ChosenRangeControl() const
{
    if (rangeButton_->isChecked())
        return rangeEdit_;
    if (currentButton_->isChecked())
        return currentButton_;
    if (markedButton_->isChecked())
        return markedButton_;
    return allButton_;
}

void CFLDlgPrint::RefuseCopies()
{
    UserMessages::ShowWarning(kStringInvalidCopies, "Voer opnieuw het aantal exemplaren in, tussen 1 en 99.");
    copiesEdit_->setFocus();
}
