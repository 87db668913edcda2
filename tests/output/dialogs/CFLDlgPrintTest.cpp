/*
 * Drives the print dialog through its own widgets, found by object name, and reads back what it
 * decided: the printer, the selection flags, the range text, the copies and the crop marks. A test
 * first arranges the printer catalogue or the registry, then calls Show, and after that acts with
 * mouse and keyboard. The dialog object stays alive after it closes, so its results can still be
 * read until the next Show replaces it. A refused Print shows itself as a recorded message number,
 * a window that stays open and the control that has the focus.
 */
#include "output/dialogs/CFLDlgPrint.h"

#include "common/RegistryAccess.h"
#include "output/dialogs/CopiesSpinBox.h"
#include "output/printing/CPrinterInfo.h"
#include "output/printing/PdfFilePrinter.h"

#include "output/dialogs/PrinterDialogFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <optional>

namespace {

// Message numbers as the warning recorder stores them. A refused Print must add exactly one of the
// two.
constexpr int kInvalidRange = 20040;
constexpr int kInvalidCopies = 20041;

// The machine's printers, a job of eight unmarked pages and settings of the
// test's own.
class PrintDialogTest : public outputtest::PrinterDialogFixture<CFLDlgPrint> {
protected:
    // Shows a dialog over the caller's printer and waits until it is active.
    CFLDlgPrint& Show(const CPrinterInfo* caller = nullptr, bool cropMarksAvailable = false)
    {
        // The new dialog is built first and the assignment then destroys the one from an earlier
        // Show. Control pointers fetched before this line are dead afterwards, so tests that loop
        // over rows look their controls up again after Show. The job controller must already
        // exist, because its pointer is dereferenced here.
        dialog_ = std::make_unique<CFLDlgPrint>(*CFLJobController::GetExistingInstance(), caller);
        // Set before the window appears, since the tests read the state of the crop mark box as
        // soon as Show returns.
        dialog_->SetCropMarksAvailable(cropMarksAvailable);
        ShowActive(*dialog_);
        return *dialog_;
    }

    QStringList ListedPrinters()
    {
        // Read from the widget itself, in its order, so a comparison with this list checks the
        // sorting as well as the contents.
        QStringList names;
        auto* list = Control<QComboBox>("printerList");
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        return names;
    }
    bool PrintEnabled() { return Control<QPushButton>("printButton")->isEnabled(); }
    bool PropertiesEnabled() { return Control<QPushButton>("propertiesButton")->isEnabled(); }

    // Chooses the pages and copies as a user would, then presses Print.
    void Print(const char* choice, const QString& range, int subset, const QString& copies)
    {
        QRadioButton* button = Control<QRadioButton>(choice);
        QTest::mouseClick(button, Qt::LeftButton);
        // The range field is enabled only under this choice, so keys typed for another one would
        // be lost. For the other choices the range argument is ignored.
        if (button->objectName() == QStringLiteral("rangePages")) {
            QLineEdit* edit = Control<QLineEdit>("rangeEdit");
            edit->clear();
            QTest::keyClicks(edit, range);
        }
        Control<QComboBox>("subsetList")->setCurrentIndex(subset);
        // The keys go to the line edit inside the spin box, so each one passes the field's input
        // check as a user's would. An empty copies argument leaves the field empty after clear(),
        // which is how the tests reach the missing count.
        QLineEdit* copiesText = Control<CopiesSpinBox>("copiesEdit")->findChild<QLineEdit*>();
        copiesText->clear();
        QTest::keyClicks(copiesText, copies);
        QTest::mouseClick(Control<QPushButton>("printButton"), Qt::LeftButton);
    }

    std::optional<std::uint32_t> StoredCropMarks()
    {
        std::uint32_t value = 0;
        // A failed read gives no value at all, which keeps "nothing stored" apart from a stored 0.
        // The crop mark test depends on that difference.
        if (!ReadRegDword(platform::RegHive::User, RegKeyPath("Export"), "Tombo", &value))
            return std::nullopt;
        return value;
    }

    QString CopiesText() { return Control<CopiesSpinBox>("copiesEdit")->text(); }
};

TEST_F(PrintDialogTest, TheCallersPrinterComesBackWithItsSettings)
{
    CPrinterInfo caller;
    ASSERT_TRUE(caller.Open(QStringLiteral("zeta")));
    // A5 marks the settings as the caller's: a printer opened afresh here has A4, as the end of
    // this test shows.
    ASSERT_TRUE(caller.GetPrinter()->setPageSize(QPageSize(QPageSize::A5)));
    Show(&caller);

    // A comparison by character code would put Beta first, because "B" is 66 and "a" is 97.
    // Ignoring case gives alpha, Beta, zeta.
    EXPECT_EQ(ListedPrinters(), (QStringList{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("zeta"),
                                             QStringLiteral("PDF-bestand")}))
        << "sorted without regard to case, the PDF file last";
    EXPECT_EQ(Control<QComboBox>("printerList")->currentText(), QStringLiteral("zeta"));
    ASSERT_NE(dialog_->GetPrinterInfo(), nullptr);
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinterName(), QStringLiteral("zeta"));
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinter()->pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_TRUE(PrintEnabled());
    EXPECT_TRUE(PropertiesEnabled());

    // Another printer starts from its own defaults.
    Control<QComboBox>("printerList")->setCurrentIndex(1);
    // Index 1 of alpha, Beta, zeta is Beta. Its A4 shows that the A5 set on the caller's zeta did
    // not travel along with the change of printer.
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinterName(), QStringLiteral("Beta"));
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinter()->pageLayout().pageSize().id(), QPageSize::A4);
}

TEST_F(PrintDialogTest, WithTheCallersPrinterGoneTheFirstComesWithDefaults)
{
    // The printer has to exist while the caller opens it and be gone before Show, so that the
    // dialog receives an opened printer that is no longer in the list.
    catalog_.Add(QStringLiteral("Leaving"), QStringLiteral("ORBECK Leaving"));
    CPrinterInfo caller;
    ASSERT_TRUE(caller.Open(QStringLiteral("Leaving")));
    ASSERT_TRUE(caller.GetPrinter()->setPageSize(QPageSize(QPageSize::A5)));
    catalog_.Remove(QStringLiteral("Leaving"));
    // With zeta as the default, ending on alpha shows that a vanished caller's printer falls back
    // to the first entry and not to the default printer.
    catalog_.SetDefault(QStringLiteral("zeta"));
    Show(&caller);

    EXPECT_EQ(Control<QComboBox>("printerList")->currentIndex(), 0);
    ASSERT_NE(dialog_->GetPrinterInfo(), nullptr);
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinterName(), QStringLiteral("alpha"));
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinter()->pageLayout().pageSize().id(), QPageSize::A4);
}

TEST_F(PrintDialogTest, WithoutACallersPrinterTheDefaultIsChosenByItsFullName)
{
    const QString longName = QStringLiteral("Kantoorprinter-tweede-verdieping-links-A");
    // The test has value only with a long name: a lookup that cut the name short would not find
    // the entry. The assertion guards the length against a later edit of the text.
    ASSERT_EQ(longName.size(), 40);
    catalog_.Add(longName, QStringLiteral("ORBECK Office"));
    catalog_.SetDefault(longName);
    // A printer object that was never opened is passed instead of a null pointer; the dialog has
    // to treat it as no caller's printer.
    CPrinterInfo none;
    Show(&none);
    EXPECT_EQ(Control<QComboBox>("printerList")->currentText(), longName);
    ASSERT_NE(dialog_->GetPrinterInfo(), nullptr);
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinterName(), longName);
}

TEST_F(PrintDialogTest, APrinterThatCannotBeOpenedCannotPrint)
{
    // The last argument makes opening fail while the printer stays in the catalogue. It is
    // therefore listed and chosen, but the dialog holds no printer object for it.
    catalog_.Add(QStringLiteral("Broken"), QStringLiteral("ORBECK Broken"), false);
    catalog_.SetDefault(QStringLiteral("Broken"));
    Show();
    QComboBox* list = Control<QComboBox>("printerList");
    EXPECT_EQ(list->currentText(), QStringLiteral("Broken"));
    EXPECT_EQ(dialog_->GetPrinterInfo(), nullptr);
    EXPECT_FALSE(PrintEnabled());
    EXPECT_FALSE(PropertiesEnabled());

    // Print refuses also when reached without its button.
    Control<QPushButton>("printButton")->click();
    // click() on a disabled button does nothing, and Return goes to the dialog itself, where
    // QDialog looks for a default button. Neither way may close the window or raise a warning.
    QTest::keyClick(dialog_.get(), Qt::Key_Return);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_TRUE(warnings_.shown.empty());

    // Looked up by text, because the position of an entry depends on the sorting.
    list->setCurrentIndex(list->findText(QStringLiteral("zeta")));
    EXPECT_TRUE(PrintEnabled());
    EXPECT_TRUE(PropertiesEnabled());
    list->setCurrentIndex(list->findText(QStringLiteral("Broken")));
    EXPECT_FALSE(PrintEnabled()) << "a change of printer decides again";
    EXPECT_FALSE(PropertiesEnabled());
}

TEST_F(PrintDialogTest, TheMachineSettingLimitsTheListToTheMakersPrinters)
{
    struct Row {
        const char* what;
        std::optional<std::string> match;
        QStringList listed;
    };
    const QString pdf = QStringLiteral("PDF-bestand");
    // Names are not what the setting is matched with: "orbeck" keeps Beta and zeta, though neither
    // name holds that word. An empty value limits nothing, just like a missing one, and the PDF
    // entry stays whatever the value is.
    const Row rows[] = {
        {"missing", std::nullopt, {QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("zeta"), pdf}},
        {"empty", std::string(), {QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("zeta"), pdf}},
        {"any letter case", std::string("orbeck"), {QStringLiteral("Beta"), QStringLiteral("zeta"), pdf}},
        {"no printer matches: the PDF file stays", std::string("Lumetta"), {pdf}},
    };
    for (const Row& row : rows) {
        // Nothing is deleted between the rows, so the row without a value has to come first; once
        // written, the setting stays until the next row overwrites it.
        if (row.match)
            WriteMachineString(kRegRootPath, "PRINTER_MATCH", *row.match);
        Show();
        EXPECT_EQ(ListedPrinters(), row.listed) << row.what;
        EXPECT_TRUE(PrintEnabled()) << row.what;
        EXPECT_TRUE(PropertiesEnabled()) << row.what;
    }
}

// A machine without print queues still prints: into a PDF file.
TEST_F(PrintDialogTest, NoPrinterAtAllLeavesThePdfFileReadyToPrint)
{
    // These three are the whole catalogue of the fixture. The PDF entry does not come from there,
    // so it is what remains.
    for (const char* name : {"zeta", "Beta", "alpha"})
        catalog_.Remove(QString::fromUtf8(name));
    Show();
    EXPECT_EQ(ListedPrinters(), QStringList{QStringLiteral("PDF-bestand")});
    ASSERT_NE(dialog_->GetPrinterInfo(), nullptr);
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinter()->outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(PrintEnabled());
    EXPECT_TRUE(PropertiesEnabled());
    // Cancel has to leave with Rejected even though Print is enabled and a printer is ready.
    QTest::mouseClick(Control<QPushButton>("cancelButton"), Qt::LeftButton);
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog_->isVisible());
}

// The list is filled as the dialog shows: it still widens to its longest
// name, so that the chosen printer reads whole.
TEST_F(PrintDialogTest, EveryPrinterNameShowsWhole)
{
    catalog_.Add(QStringLiteral("Orbeck Fotolab Kleurenlaser 9000 (tweede verdieping)"), QStringLiteral("ORBECK 9000"));
    Show();
    auto* list = Control<QComboBox>("printerList");
    // Without this check an empty or short list would let the loop below pass without testing
    // anything.
    ASSERT_GE(list->count(), 4);
    for (int i = 0; i < list->count(); ++i) {
        // Each entry is made current in turn, so the style option describes the box as it looks
        // with that name in it.
        list->setCurrentIndex(i);
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        option.currentText = list->currentText();
        // The style gives the part left for text after the frame and the arrow are taken off.
        // Comparing with the width of the whole widget would pass while the end of a name is
        // hidden.
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        EXPECT_GE(field.width(), list->fontMetrics().horizontalAdvance(list->itemText(i))) << list->itemText(i).toStdString();
    }
}

// Print asks where the file goes; no name keeps the dialog open.
TEST_F(PrintDialogTest, PrintingToThePdfFileAsksForItsName)
{
    const QString chosen = QStringLiteral("/tmp/album");
    // The extension is added only when it is missing, and its letter case does not matter:
    // /tmp/album becomes /tmp/album.pdf, while /tmp/album.PDF stays as it is and does not become
    // /tmp/album.PDF.pdf. An empty answer means cancelled.
    const struct {
        const char* what;
        QString answer;
        bool accepted;
        QString file;
    } rows[] = {
        {"cancelled", QString(), false, QString()},
        {"a name without extension", chosen, true, chosen + QStringLiteral(".pdf")},
        {"a name with it", chosen + QStringLiteral(".PDF"), true, chosen + QStringLiteral(".PDF")},
    };
    for (const auto& row : rows) {
        // Counts the questions, because one Print may ask just once; a second question would also
        // go unnoticed by the other checks.
        int asked = 0;
        PdfFilePrinter::SetFileQuestion([&](QWidget*, const QString& filter) {
            ++asked;
            EXPECT_TRUE(filter.contains(QStringLiteral("*.pdf")));
            return row.answer;
        });
        Show();
        QComboBox* list = Control<QComboBox>("printerList");
        list->setCurrentIndex(list->findText(QStringLiteral("PDF-bestand")));
        Print("allPages", QString(), 0, QStringLiteral("1"));
        // The question is set for the whole class and captures locals of this loop by reference,
        // so it is taken away before they go out of scope.
        PdfFilePrinter::SetFileQuestion({});
        EXPECT_EQ(asked, 1) << row.what;
        EXPECT_EQ(dialog_->result() == QDialog::Accepted, row.accepted) << row.what;
        EXPECT_EQ(dialog_->isVisible(), !row.accepted) << row.what;
        // After a cancelled question the printer must still be without a file name, so no output
        // can start under an old one.
        EXPECT_EQ(dialog_->GetPrinterInfo()->GetPrinter()->outputFileName(), row.file) << row.what;
    }
}

TEST_F(PrintDialogTest, ARefusedChoiceWarnsAndFocusesTheControlToCorrect)
{
    // One refused Print: the input in the order Print takes it, then the message expected and the
    // object name of the control that must have the focus.
    struct Row {
        const char* what;
        const char* choice;
        const char* range;
        int subset;
        const char* copies;
        int message;
        const char* focus;
    };
    // Subset 1 keeps even pages, so range "3" is valid in itself but leaves nothing, and the focus
    // goes to the subset list. In "1,9" the range is at fault, as the job ends at page 8. The last
    // row has two errors and reports the copies, which shows that the count is checked before the
    // pages.
    const Row rows[] = {
        {"a valid range the subset empties", "rangePages", "3", 1, "1", kInvalidRange, "subsetList"},
        {"a page past the job", "rangePages", "1,9", 0, "1", kInvalidRange, "rangeEdit"},
        {"no page marked", "markedPages", "", 0, "1", kInvalidRange, "markedPages"},
        {"current page 1, even only", "currentPage", "", 1, "1", kInvalidRange, "subsetList"},
        {"no copies", "allPages", "", 0, "0", kInvalidCopies, "copiesEdit"},
        {"too many copies", "allPages", "", 0, "100", kInvalidCopies, "copiesEdit"},
        {"an empty count", "allPages", "", 0, "", kInvalidCopies, "copiesEdit"},
        {"an empty count before the pages", "rangePages", "1,9", 0, "", kInvalidCopies, "copiesEdit"},
    };
    for (const Row& row : rows) {
        Show();
        // The recorder is shared by the rows, so a message of the previous row would otherwise
        // count for this one.
        warnings_.shown.clear();
        Print(row.choice, QString::fromUtf8(row.range), row.subset, QString::fromUtf8(row.copies));
        // The whole list is compared, so a second warning for the same press fails the test too.
        EXPECT_EQ(warnings_.shown, std::vector<int>{row.message}) << row.what;
        EXPECT_TRUE(dialog_->isVisible()) << row.what;
        EXPECT_EQ(FocusedControl(), QString::fromUtf8(row.focus)) << row.what;
    }
}

TEST_F(PrintDialogTest, TheArrowsKeepTheCopiesWithinOneToNinetyNine)
{
    Show();
    auto* copies = Control<CopiesSpinBox>("copiesEdit");
    EXPECT_EQ(CopiesText(), QStringLiteral("1"));
    copies->stepDown();
    EXPECT_EQ(CopiesText(), QStringLiteral("1"));
    copies->stepUp();
    EXPECT_EQ(CopiesText(), QStringLiteral("2"));
    // SetValue takes 99 directly, after which a step up has to stop at the upper limit.
    copies->SetValue(99);
    copies->stepUp();
    EXPECT_EQ(CopiesText(), QStringLiteral("99"));
    // SetValue does not clamp: had 100 become 99 here, the step down would give 98. The result 99
    // shows that the field held 100 and that stepping brought it back into the range.
    copies->SetValue(100);
    copies->stepDown();
    EXPECT_EQ(CopiesText(), QStringLiteral("99"));
    copies->findChild<QLineEdit*>()->clear();
    copies->setFocus();
    QTest::keyClick(copies, Qt::Key_Up);
    EXPECT_EQ(CopiesText(), QStringLiteral("1")) << "an empty field steps from 0";

    // Only digits can be typed.
    QLineEdit* text = copies->findChild<QLineEdit*>();
    text->clear();
    // The characters arrive one by one, and the minus, the letter and the space are each refused,
    // so "1-a2 " leaves "12". The field does not drop the whole text for one bad character.
    QTest::keyClicks(text, QStringLiteral("1-a2 "));
    EXPECT_EQ(CopiesText(), QStringLiteral("12"));
}

TEST_F(PrintDialogTest, OkHandsOverTheChoiceAndTheCopies)
{
    Show(nullptr, true);
    Print("rangePages", QStringLiteral("2,4-6"), 1, QStringLiteral("3"));
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_TRUE(warnings_.shown.empty());
    // The flags join two choices. The low digit is the subset: 1, 2 and 4 for list positions 0, 1
    // and 2. The high digit is the selection: 0x10 for all pages, 0x20 for the current page and
    // 0x40 for a range. A range with position 1 thus gives 0x40 + 0x02 = 0x42.
    EXPECT_EQ(dialog_->GetFlags(), 0x42);
    // The range comes back as typed; the subset is not worked into it, although it drops page 5.
    EXPECT_EQ(dialog_->GetRangeText(), QStringLiteral("2,4-6"));
    ASSERT_NE(dialog_->GetPrinterInfo(), nullptr);
    EXPECT_EQ(dialog_->GetPrinterInfo()->GetCopies(), 3);

    struct Row {
        const char* choice;
        int subset;
        int flags;
    };
    // Position 0 with all pages gives 0x10 + 0x01 = 0x11, and position 2 with the current page
    // gives 0x20 + 0x04 = 0x24. Page 1 is odd, so position 2 leaves it in the job.
    for (const Row& row : {Row{"allPages", 0, 0x11}, Row{"currentPage", 2, 0x24}}) {
        Show();
        Print(row.choice, QString(), row.subset, QStringLiteral("1"));
        EXPECT_EQ(dialog_->result(), QDialog::Accepted) << row.choice;
        EXPECT_EQ(dialog_->GetFlags(), row.flags) << row.choice;
        EXPECT_TRUE(dialog_->GetRangeText().isEmpty()) << row.choice;
    }
}

TEST_F(PrintDialogTest, ChoosingAnotherSelectionEmptiesTheRange)
{
    Show();
    QLineEdit* edit = Control<QLineEdit>("rangeEdit");
    EXPECT_FALSE(edit->isEnabled());
    QTest::mouseClick(Control<QRadioButton>("rangePages"), Qt::LeftButton);
    EXPECT_TRUE(edit->isEnabled());
    // The click on the radio button also moves the focus into the field, so a user can type the
    // range at once.
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, QStringLiteral("1-2"));
    QTest::mouseClick(Control<QRadioButton>("currentPage"), Qt::LeftButton);
    EXPECT_FALSE(edit->isEnabled());
    // The text is removed and not just greyed out, so an old range cannot come back when the range
    // is chosen again.
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(PrintDialogTest, CropMarksAreRememberedOnlyWhileTheyAreAvailable)
{
    // One round of showing, perhaps clicking, and printing. An empty optional stands for a value
    // that is absent from the registry, before or after.
    struct Row {
        const char* what;
        bool available;
        std::optional<std::uint32_t> stored;
        bool shownChecked;
        bool click;
        bool result;
        std::optional<std::uint32_t> storedAfter;
    };
    // While crop marks are unavailable the box is off and a click on it has no effect, yet the
    // stored 1 survives the print and a missing value stays missing. With them available the state
    // of the box is written, so turning it off stores 0 instead of deleting the value.
    const Row rows[] = {
        {"available, stored on", true, 1u, true, false, true, 1u},
        {"available, turned off", true, 1u, true, true, false, 0u},
        {"available, missing counts as off", true, std::nullopt, false, true, true, 1u},
        {"not available, stored on", false, 1u, false, true, false, 1u},
        {"not available, missing", false, std::nullopt, false, false, false, std::nullopt},
    };
    for (const Row& row : rows) {
        // Each row starts from its own stored state; without this the value written by the
        // previous Print would still be there.
        DeleteRegKey(platform::RegHive::User, RegKeyPath("Export"));
        if (row.stored) {
            ASSERT_TRUE(WriteRegDword(platform::RegHive::User, RegKeyPath("Export"), "Tombo", *row.stored));
        }
        // The registry has to be ready before this call, because the box is expected to show the
        // stored value at once.
        Show(nullptr, row.available);
        QCheckBox* box = Control<QCheckBox>("cropMarks");
        EXPECT_EQ(box->isEnabled(), row.available) << row.what;
        EXPECT_EQ(box->isChecked(), row.shownChecked) << row.what;
        if (row.click)
            QTest::mouseClick(box, Qt::LeftButton);
        Print("allPages", QString(), 0, QStringLiteral("1"));
        EXPECT_EQ(dialog_->result(), QDialog::Accepted) << row.what;
        EXPECT_EQ(dialog_->GetCropMarks(), row.result) << row.what;
        EXPECT_EQ(StoredCropMarks(), row.storedAfter) << row.what;
    }
}

TEST_F(PrintDialogTest, PropertiesEditTheChosenPrinterAndLeaveTheCopies)
{
    Show();
    QPrinter* edited = nullptr;
    // Takes the place of the modal page setup window, which would wait for a user. It notes which
    // printer it was given and answers as if OK had been pressed.
    CPrinterInfo::SetPropertiesRunner([&](QPageSetupDialog& setup) {
        edited = setup.printer();
        return static_cast<int>(QDialog::Accepted);
    });
    QLineEdit* copiesText = Control<CopiesSpinBox>("copiesEdit")->findChild<QLineEdit*>();
    copiesText->clear();
    // The count stands only in the field at this point, as nothing has been printed yet. Accepting
    // the properties must not overwrite it with the count of the printer.
    QTest::keyClicks(copiesText, QStringLiteral("7"));
    QTest::mouseClick(Control<QPushButton>("propertiesButton"), Qt::LeftButton);
    ASSERT_NE(dialog_->GetPrinterInfo(), nullptr);
    // The pointers are compared, not the settings: the page setup has to work on the dialog's own
    // printer, since changes made to a copy would be lost.
    EXPECT_EQ(edited, dialog_->GetPrinterInfo()->GetPrinter());
    EXPECT_EQ(CopiesText(), QStringLiteral("7"));
    EXPECT_TRUE(dialog_->isVisible());
}

}  // namespace
