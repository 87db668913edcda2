/*
 * Shows a printer choice and a copies field for printing the catalogue, and accepts only when a
 * printer is open, the count is valid and any output file is chosen. Unlike the print dialog it
 * fills the printers in its constructor, so the kept printer is not stored.
 */
#include "output/dialogs/CFLDlgPrintCatalog.h"

#include "output/dialogs/CopiesSpinBox.h"
#include "output/dialogs/PrinterChoice.h"
#include "output/printing/CPrinterInfo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CFLDlgPrintCatalog::CFLDlgPrintCatalog(QWidget* parent, const CPrinterInfo* kept) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Catalogus afdrukken"));
    printerChoice_ = new PrinterChoice(QStringLiteral(" Printer &Name"), QStringLiteral("Eigenschappen..."), this);

    auto* copiesGroup = new QGroupBox(QStringLiteral(" Number of &copies "), this);
    copiesEdit_ = new CopiesSpinBox(copiesGroup);
    copiesEdit_->setObjectName(QStringLiteral("copiesEdit"));
    auto* copiesRow = new QHBoxLayout(copiesGroup);
    copiesRow->addWidget(copiesEdit_);

    auto* column = new QVBoxLayout(this);
    column->addWidget(printerChoice_);
    column->addWidget(copiesGroup);
    QPushButton* printButton = printerChoice_->AddPrintButtons(*this, QStringLiteral("Afdrukken"), *column);
    connect(printButton, &QPushButton::clicked, this, &CFLDlgPrintCatalog::OnPrint);
    printerChoice_->Fill(kept);
}

CFLDlgPrintCatalog::~CFLDlgPrintCatalog() = default;

CPrinterInfo* CFLDlgPrintCatalog::GetPrinterInfo() const
{
    return printerChoice_->GetPrinterInfo();
}

void CFLDlgPrintCatalog::OnPrint()
{
    if (!printerChoice_->IsOpen())
        return;
    const int copies = copiesEdit_->CheckedValue();
    // The order matters: a count of 0 means the field has already warned, and the short circuit
    // then skips the file question.
    if (copies == 0 || !printerChoice_->ChooseOutputFile())
        return;
    // Reached only after every check, so a refused attempt leaves the printer's copies and copies_
    // unchanged.
    GetPrinterInfo()->SetCopies(copies);
    copies_ = copies;
    accept();
}
