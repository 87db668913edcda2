/*
 * Opens the catalog print dialog on a made-up set of printers and checks which ones it offers,
 * which copy counts it takes and what it hands over on acceptance. Each test prepares the printer
 * catalog or the scripted answers it needs, shows a dialog and works its controls with simulated
 * keys and clicks. Results are read from the dialog itself after it closes, and from the recorded
 * warnings. The PDF file entry takes part in the list like a printer but asks for a file name on
 * Print.
 */
#include "output/dialogs/CFLDlgPrintCatalog.h"

#include "common/RegistryAccess.h"
#include "output/dialogs/CopiesSpinBox.h"
#include "output/printing/CPrinterInfo.h"
#include "output/printing/PdfFilePrinter.h"

#include "output/dialogs/PrinterDialogFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPushButton>

namespace {

// Number of the warning expected when the copies field holds no acceptable count.
constexpr int kInvalidCopies = 20041;

// Each Show() builds a new dialog, so choices made in one do not carry over to the next within a
// test.
class PrintCatalogDialogTest : public outputtest::PrinterDialogFixture<CFLDlgPrintCatalog> {
protected:
    // The base class goes first, so that the printer catalog is set up before its default is
    // chosen. The match text limits which printers the dialog lists, and has to be written before
    // a dialog is shown.
    void SetUp() override
    {
        PrinterDialogFixture::SetUp();
        catalog_.SetDefault(QStringLiteral("zeta"));
        WriteMachineString(kRegRootPath, "PRINTER_MATCH", "orbeck");
    }

    // Replaces the previous dialog and destroys it, so control pointers fetched before this call
    // must not be used afterwards.
    CFLDlgPrintCatalog& Show()
    {
        dialog_ = std::make_unique<CFLDlgPrintCatalog>();
        ShowActive(*dialog_);
        return *dialog_;
    }

    // Types into the line edit inside the spin box, so that texts such as 0, 100 or nothing at all
    // reach the dialog's own check when Print is clicked.
    void Print(const QString& copies)
    {
        QLineEdit* text = Control<CopiesSpinBox>("copiesEdit")->findChild<QLineEdit*>();
        text->clear();
        QTest::keyClicks(text, copies);
        QTest::mouseClick(Control<QPushButton>("printButton"), Qt::LeftButton);
    }
};

// The catalog also holds alpha, which does not match and is left out. The default, zeta, is
// selected although it is second in the list, and the PDF entry comes last.
TEST_F(PrintCatalogDialogTest, TheMakersPrintersAreListedWithTheDefaultChosen)
{
    Show();
    auto* list = Control<QComboBox>("printerList");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Beta"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("zeta"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("PDF-bestand"));
    EXPECT_EQ(list->currentText(), QStringLiteral("zeta"));
    ASSERT_NE(dialog_->GetPrinterInfo(), nullptr);
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinterName(), QStringLiteral("zeta"));
    EXPECT_EQ(dialog_->GetCopies(), 1);
}

TEST_F(PrintCatalogDialogTest, ACountOutsideOneToNinetyNineIsRefused)
{
    // One value just below the range, one just above it and an empty field. The upper limit of 99
    // itself is accepted in the next test.
    for (const char* copies : {"0", "100", ""}) {
        Show();
        warnings_.shown.clear();
        Print(QString::fromUtf8(copies));
        EXPECT_EQ(warnings_.shown, std::vector<int>{kInvalidCopies}) << copies;
        EXPECT_TRUE(dialog_->isVisible()) << copies;
        EXPECT_EQ(FocusedControl(), QStringLiteral("copiesEdit")) << copies;
    }
}

TEST_F(PrintCatalogDialogTest, OkHandsOverTheChosenPrinterWithItsSettingsAndTheCopies)
{
    Show();
    // Beta is not the default printer, so the checks below can tell a real choice from the
    // preselected one.
    Control<QComboBox>("printerList")->setCurrentIndex(0);
    // Stands in for the page setup window, which would otherwise wait for a user. It must be in
    // place before the properties button is clicked.
    CPrinterInfo::SetPropertiesRunner([](QPageSetupDialog& setup) {
        setup.printer()->setPageSize(QPageSize(QPageSize::A5));
        return static_cast<int>(QDialog::Accepted);
    });
    QTest::mouseClick(Control<QPushButton>("propertiesButton"), Qt::LeftButton);
    Print(QStringLiteral("99"));
    EXPECT_TRUE(warnings_.shown.empty());
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->GetCopies(), 99);
    ASSERT_NE(dialog_->GetPrinterInfo(), nullptr);
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinterName(), QStringLiteral("Beta"));
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinter()->pageLayout().pageSize().id(), QPageSize::A5);
    // The count goes into the printer information as well as into the dialog.
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetCopies(), 99);
}

// As the print dialog does: Print asks where the file goes, and no name
// keeps the dialog open for another choice.
TEST_F(PrintCatalogDialogTest, PrintingToThePdfFileAsksForItsName)
{
    const QString chosen = QString::fromStdString(Temp()) + QStringLiteral("/catalogus");
    const struct {
        const char* what;
        QString answer;
        bool accepted;
        QString file;
    } rows[] = {
        {"cancelled", QString(), false, QString()},
        {"a name", chosen, true, chosen + QStringLiteral(".pdf")},
    };
    for (const auto& row : rows) {
        int asked = 0;
        // The lambda refers to asked and row, which end with this round of the loop. That is why
        // the question is reset right after printing.
        PdfFilePrinter::SetFileQuestion([&](QWidget*, const QString&) {
            ++asked;
            return row.answer;
        });
        Show();
        auto* list = Control<QComboBox>("printerList");
        list->setCurrentIndex(list->findText(QStringLiteral("PDF-bestand")));
        Print(QStringLiteral("2"));
        PdfFilePrinter::SetFileQuestion({});
        EXPECT_EQ(asked, 1) << row.what;
        EXPECT_TRUE(warnings_.shown.empty()) << row.what;
        EXPECT_EQ(dialog_->result() == QDialog::Accepted, row.accepted) << row.what;
        EXPECT_EQ(dialog_->isVisible(), !row.accepted) << row.what;
        EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinter()->outputFileName(), row.file) << row.what;
    }
    // Looks at the dialog of the last row, the accepted one.
    EXPECT_EQ(dialog_->GetCopies(), 2);
}

TEST_F(PrintCatalogDialogTest, WithoutPrintersThePdfFileIsStillOffered)
{
    // These are removed before the dialog is shown, leaving only the PDF entry, which does not
    // depend on the catalog. It becomes the selected one, and both buttons stay usable.
    for (const char* name : {"zeta", "Beta", "alpha"})
        catalog_.Remove(QString::fromUtf8(name));
    Show();
    auto* list = Control<QComboBox>("printerList");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentText(), QStringLiteral("PDF-bestand"));
    EXPECT_TRUE(Control<QPushButton>("printButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("propertiesButton")->isEnabled());
    QTest::mouseClick(Control<QPushButton>("cancelButton"), Qt::LeftButton);
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
}

}  // namespace
