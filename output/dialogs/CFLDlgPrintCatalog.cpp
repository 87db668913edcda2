#include "output/dialogs/CFLDlgPrintCatalog.h"

#include "output/dialogs/CopiesSpinBox.h"
#include "output/dialogs/PrinterChoice.h"
#include "output/printing/CPrinterInfo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CFLDlgPrintCatalog::CFLDlgPrintCatalog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Catalogus afdrukken"));
    printerChoice_ = new PrinterChoice(QStringLiteral(" Printer &Name"), QStringLiteral("Eigenschappen..."), this);

    auto* copiesGroup = new QGroupBox(QStringLiteral(" Number of &copies "), this);
    copiesEdit_ = new CopiesSpinBox(copiesGroup);
    copiesEdit_->setObjectName(QStringLiteral("copiesEdit"));
    auto* copiesRow = new QHBoxLayout(copiesGroup);
    copiesRow->addWidget(copiesEdit_);

    printButton_ = new QPushButton(QStringLiteral("Afdrukken"), this);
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
    column->addWidget(printerChoice_);
    column->addWidget(copiesGroup);
    column->addLayout(buttonRow);

    connect(printerChoice_, &PrinterChoice::PrinterChanged, this,
            [this] { printButton_->setEnabled(printerChoice_->IsOpen()); });
    connect(printButton_, &QPushButton::clicked, this, &CFLDlgPrintCatalog::OnPrint);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    printerChoice_->Fill(nullptr);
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
    if (copies == 0)
        return;
    GetPrinterInfo()->SetCopies(copies);
    copies_ = copies;
    accept();
}
