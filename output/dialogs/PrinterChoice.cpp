#include "output/dialogs/PrinterChoice.h"

#include "output/printing/CPrinterInfo.h"
#include "output/printing/MakerPrinters.h"
#include "output/printing/PdfFilePrinter.h"
#include "output/printing/PrinterCatalog.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>

namespace {

std::unique_ptr<CPrinterInfo> OpenPrinterInfo(const QString& name)
{
    auto info = std::make_unique<CPrinterInfo>();
    if (!info->Open(name))
        return nullptr;
    return info;
}

}  // namespace

PrinterChoice::PrinterChoice(const QString& title, const QString& propertiesText, QWidget* parent)
    : QGroupBox(title, parent)
{
    printerList_ = new QComboBox(this);
    printerList_->setObjectName(QStringLiteral("printerList"));
    // The list is filled when the dialog shows, after its first size was
    // taken: it follows its entries, so that every name reads whole.
    printerList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    propertiesButton_ = new QPushButton(propertiesText, this);
    propertiesButton_->setObjectName(QStringLiteral("propertiesButton"));
    propertiesButton_->setAutoDefault(false);
    auto* row = new QHBoxLayout(this);
    row->addWidget(printerList_, 1);
    row->addWidget(propertiesButton_);
    connect(propertiesButton_, &QPushButton::clicked, this, &PrinterChoice::OnProperties);
}

PrinterChoice::~PrinterChoice() = default;

void PrinterChoice::Fill(const CPrinterInfo* callerPrinter)
{
    const PrinterCatalog* catalog = PrinterCatalog::Get();
    const std::vector<PrinterEntry> printers = catalog ? catalog->Printers() : std::vector<PrinterEntry>();
    const bool fromCaller = callerPrinter && !callerPrinter->GetPrinterName().isEmpty();
    QString wanted;
    if (fromCaller)
        wanted = callerPrinter->GetPrinterName();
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
            printerInfo_->CopyFrom(*callerPrinter);
    }
    // After the machine's printers, so that one of them stays the first
    // choice; the only one where the machine has none.
    printerList_->addItem(PdfFilePrinter::Name());
    if (!found && PdfFilePrinter::Is(wanted)) {
        found = true;
        printerInfo_ = OpenPrinterInfo(wanted);
        if (printerInfo_ && fromCaller)
            printerInfo_->CopyFrom(*callerPrinter);
    }
    if (printerList_->count() > 0) {
        if (found) {
            printerList_->setCurrentIndex(printerList_->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive));
        } else {
            printerList_->setCurrentIndex(0);
            printerInfo_ = OpenPrinterInfo(printerList_->itemText(0));
        }
    }
    // Connected only now: filling the list chose no printer of the user's.
    connect(printerList_, &QComboBox::currentIndexChanged, this, &PrinterChoice::OnSelchangePrinter);
    WidenToNames();
    Choose(std::move(printerInfo_));
}

void PrinterChoice::WidenToNames()
{
    // The dialog took its size before the list was filled: the list's least
    // width becomes its longest name's, and the dialog grows to it now.
    printerList_->setMinimumWidth(printerList_->sizeHint().width());
    if (QLayout* layout = window()->layout())
        layout->activate();
}

bool PrinterChoice::IsOpen() const
{
    return printerInfo_ && printerInfo_->IsValid();
}

bool PrinterChoice::ChooseOutputFile()
{
    if (!IsOpen())
        return false;
    return !PdfFilePrinter::Is(printerInfo_->GetPrinterName())
           || PdfFilePrinter::ChooseFile(*printerInfo_->GetPrinter(), window());
}

QPushButton* PrinterChoice::AddPrintButtons(QDialog& dialog, const QString& printText, QBoxLayout& column)
{
    auto* printButton = new QPushButton(printText, &dialog);
    printButton->setObjectName(QStringLiteral("printButton"));
    printButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("Annuleren"), &dialog);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(printButton);
    buttonRow->addWidget(cancelButton);
    column.addLayout(buttonRow);

    printButton->setEnabled(IsOpen());
    connect(this, &PrinterChoice::PrinterChanged, printButton, [this, printButton] { printButton->setEnabled(IsOpen()); });
    connect(cancelButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    return printButton;
}

void PrinterChoice::InsertPrinterSorted(const QString& name)
{
    int index = 0;
    while (index < printerList_->count()
           && QString::compare(printerList_->itemText(index), name, Qt::CaseInsensitive) <= 0)
        ++index;
    printerList_->insertItem(index, name);
    WidenToNames();
}

void PrinterChoice::Choose(std::unique_ptr<CPrinterInfo> printer)
{
    printerInfo_ = std::move(printer);
    propertiesButton_->setEnabled(IsOpen());
    emit PrinterChanged();
}

void PrinterChoice::OnSelchangePrinter()
{
    // A newly chosen printer starts from its driver's defaults.
    printerInfo_.reset();
    Choose(printerList_->currentIndex() >= 0 ? OpenPrinterInfo(printerList_->currentText()) : nullptr);
}

void PrinterChoice::OnProperties()
{
    if (!IsOpen())
        return;
    // The paper settings hold no copies: the typed count stays as it is.
    int result = CPrinterInfo::kIdCancel;
    printerInfo_->EditDocumentProperties(&result, window());
}
