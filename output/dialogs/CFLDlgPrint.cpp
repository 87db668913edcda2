/*
 * Builds the print dialog from a printer part, a page part and a copies row, and turns a press of
 * the print button into results the caller can read. The controls are laid out at construction,
 * but the printers and the crop marks are filled in at the first show, so SetCropMarksAvailable
 * has to come before that. OnPrint runs its checks in turn and stores the results only when all of
 * them pass.
 */
#include "output/dialogs/CFLDlgPrint.h"

#include "common/RegistryAccess.h"
#include "output/ExportSettings.h"
#include "output/dialogs/CopiesSpinBox.h"
#include "output/dialogs/PageChoice.h"
#include "output/dialogs/PrinterChoice.h"
#include "output/printing/CPrinterInfo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>

namespace {

std::string ExportKey()
{
    return RegKeyPath("Export");
}

}  // namespace

CFLDlgPrint::CFLDlgPrint(const CFLJobController& controller, const CPrinterInfo* callerPrinter, QWidget* parent)
    : QDialog(parent), callerPrinter_(callerPrinter)
{
    setWindowTitle(QStringLiteral("Afdrukken"));
    BuildLayout(controller);
}

CFLDlgPrint::~CFLDlgPrint() = default;

CPrinterInfo* CFLDlgPrint::GetPrinterInfo() const
{
    return printerChoice_->GetPrinterInfo();
}

void CFLDlgPrint::BuildLayout(const CFLJobController& controller)
{
    printerChoice_ = new PrinterChoice(QStringLiteral(" &Naam printer"), QStringLiteral("&Eigenschappen..."), this);
    pageChoice_ = new PageChoice({" Pagina's ", "&Alle", "&Bereik   (bijvoorbeeld:1,2,5,6-8)", "H&uidige pagina",
                                  "A&lleen gemarkeerde pagina's", " Pagina&subset "},
                                 controller, this);

    auto* copiesGroup = new QGroupBox(QStringLiteral(" Aan&tal exemplaren "), this);
    copiesEdit_ = new CopiesSpinBox(copiesGroup);
    copiesEdit_->setObjectName(QStringLiteral("copiesEdit"));
    cropMarksBox_ = new QCheckBox(QStringLiteral("Sn&ijlijn"), copiesGroup);
    cropMarksBox_->setObjectName(QStringLiteral("cropMarks"));
    auto* copiesRow = new QHBoxLayout(copiesGroup);
    copiesRow->addWidget(copiesEdit_);
    copiesRow->addWidget(cropMarksBox_);

    auto* column = new QVBoxLayout(this);
    column->addWidget(printerChoice_);
    column->addWidget(pageChoice_);
    column->addWidget(copiesGroup);
    QPushButton* printButton = printerChoice_->AddPrintButtons(*this, QStringLiteral("A&fdrukken"), *column);
    connect(printButton, &QPushButton::clicked, this, &CFLDlgPrint::OnPrint);
}

void CFLDlgPrint::showEvent(QShowEvent* event)
{
    // The caller sets the crop-mark choice after construction: the controls
    // are filled when the dialog first shows.
    if (!initialised_) {
        // A dialog that is hidden and shown again keeps what the user has chosen.
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CFLDlgPrint::OnInitDialog()
{
    // The caller's printer is read here and not in the constructor, so it must live until the
    // first show.
    printerChoice_->Fill(callerPrinter_);

    // When crop marks are not available the box stays disabled and unchecked, GetCropMarks answers
    // false after OK, and the remembered choice is neither read nor overwritten.
    cropMarksBox_->setEnabled(cropMarksAvailable_);
    if (cropMarksAvailable_) {
        std::uint32_t cropMarks = 0;
        ReadRegDword(platform::RegHive::User, ExportKey(), ExportSettings::kCropMarksValue, &cropMarks);
        cropMarksBox_->setChecked(cropMarks != 0);
    }
}

void CFLDlgPrint::OnPrint()
{
    // Past this test a printer is open, which the use of GetPrinterInfo below relies on.
    if (!printerChoice_->IsOpen())
        return;
    // A field without a number is refused before the pages are looked at.
    bool copiesAreNumber = false;
    copiesEdit_->Value(&copiesAreNumber);
    if (!copiesAreNumber) {
        copiesEdit_->Refuse();
        return;
    }
    // Filled by the check but not kept: the caller gets the choice as flags and range text.
    OutputPageList pages;
    if (!pageChoice_->CheckPages(&pages))
        return;
    // A typed 150 is a number, so it passes the first test and is refused only here, after the
    // pages.
    const int copies = copiesEdit_->CheckedValue();
    if (copies == 0)
        return;
    // Comes last, so no file is asked for while the pages or the copies still need correcting.
    if (!printerChoice_->ChooseOutputFile())
        return;

    GetPrinterInfo()->SetCopies(copies);
    flags_ = pageChoice_->ChosenFlags();
    rangeText_ = pageChoice_->GetRangeText();
    cropMarks_ = cropMarksBox_->isChecked();
    if (cropMarksAvailable_)
        WriteRegDword(platform::RegHive::User, ExportKey(), ExportSettings::kCropMarksValue, cropMarks_ ? 1 : 0);
    accept();
}
