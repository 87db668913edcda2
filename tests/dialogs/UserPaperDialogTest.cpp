/*
 * Runs the dialog for user-defined paper sizes through its child widgets, found by object name,
 * and compares the list, the messages and the stored records. Changes stay in the dialog until the
 * close button rewrites the records, numbered from 1; cancelling leaves them alone. Sizes are
 * stored in tenths of a millimetre, while unit type 0 makes the fields show hundredths of an inch.
 * Scripted answers must be in place before the delete button is pressed, because it asks first.
 */
#include "PaperDialogFixture.h"

#include "common/RegistryAccess.h"
#include "dialogs/CFLDlgUserDefined.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kNone = 0;

class UserPaperDialogTest : public PaperDialogFixture {
protected:
    // Types a name and size and presses the button; the one message shown,
    // kNone for none.
    int Enter(CFLDlgUserDefined& dialog, const char* button, const QString& name, int width, int height)
    {
        messages_.shown.clear();
        Child<QLineEdit>(dialog, "nameEdit")->setText(name);
        Child<QSpinBox>(dialog, "widthEdit")->setValue(width);
        Child<QSpinBox>(dialog, "heightEdit")->setValue(height);
        Child<QPushButton>(dialog, button)->click();
        // Returns a number only if it was the sole message. If 20006 and 20009 both appeared, the
        // loop would find 20006, see two entries and return -1; a message outside these four also
        // gives -1.
        for (int id : {20006, 20007, 20009, 20053})
            if (messages_.Showed(id))
                return messages_.shown.size() == 1 ? id : -1;
        return messages_.shown.empty() ? kNone : -1;
    }
    static QStringList Names(const CFLDlgUserDefined& dialog)
    {
        QStringList names;
        const auto* list = Child<QListWidget>(dialog, "paperList");
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }
    // A QDialog starts with the result Rejected, so true means that this click really accepted it.
    static bool Close(CFLDlgUserDefined& dialog)
    {
        Child<QPushButton>(dialog, "closeButton")->click();
        return dialog.result() == QDialog::Accepted;
    }
};

TEST_F(UserPaperDialogTest, CloseRewritesTheListInTheStoredFormat)
{
    StoreUserPaper(1, "Oud", 3000, 3000);
    CFLDlgUserDefined dialog(nullptr);
    // The answer for the question asked by the delete button in the next line.
    questions_.answers = {fltest::ScriptedQuestions::kYes};
    Child<QPushButton>(dialog, "deleteButton")->click();
    EXPECT_EQ(Enter(dialog, "newButton", QStringLiteral("Groot"), 2970, 4200), kNone);
    EXPECT_EQ(Enter(dialog, "newButton", QStringLiteral("Klein"), 2100, 2970), kNone);
    EXPECT_EQ(Enter(dialog, "newButton", QStringLiteral("Breed"), 4300, 3000), kNone);
    EXPECT_EQ(Enter(dialog, "newButton", QStringLiteral("Hoog"), 2980, 4210), kNone);
    // Row 1 is Klein; the chosen index checked below counts from 0, while the stored records count
    // from 1.
    Child<QListWidget>(dialog, "paperList")->setCurrentRow(1);
    ASSERT_TRUE(Close(dialog));

    EXPECT_EQ(dialog.GetChosenIndex(), 1);
    EXPECT_EQ(GetCustomPaperSizeCount(), 4);
    // Exactly 420 x 297 mm is not larger than that size: the finer resolution.
    EXPECT_EQ(Stored(1), "1\\nGroot\\n2970.000000\\n4200.000000\\n-1\\n-1\\n360\\n");
    EXPECT_EQ(Stored(2), "2\\nKlein\\n2100.000000\\n2970.000000\\n-1\\n-1\\n360\\n");
    // Breed, once turned, and Hoog exceed 2970 x 4200 on both sides and get 180; Groot has exactly
    // that size and keeps 360.
    EXPECT_EQ(Stored(3), "3\\nBreed\\n4300.000000\\n3000.000000\\n-1\\n-1\\n180\\n");
    EXPECT_EQ(Stored(4), "4\\nHoog\\n2980.000000\\n4210.000000\\n-1\\n-1\\n180\\n");
    // The list ends after the fourth record. Oud is gone and Groot has taken its number 1.
    EXPECT_EQ(Stored(5), "");
}

TEST_F(UserPaperDialogTest, InchesAreConvertedOnlyForSizesTheUserTyped)
{
    ASSERT_TRUE(SetUnitType(0));
    StoreUserPaper(1, "Eigen A3", 2970, 4200);
    StoreUserPaper(2, "Hernoemd", 2100, 2970);
    StoreUserPaper(3, "Gewijzigd", 2100, 2970);
    CFLDlgUserDefined dialog(nullptr);
    auto* list = Child<QListWidget>(dialog, "paperList");
    // 2970 / 2.54 is 1169.3 and 4200 / 2.54 is 1653.5, shown rounded as 1169 and 1654.
    EXPECT_EQ(Child<QSpinBox>(dialog, "widthEdit")->value(), 1169);
    EXPECT_EQ(Child<QSpinBox>(dialog, "heightEdit")->value(), 1654);

    list->setCurrentRow(1);
    // Only the name differs from what the fields show. Converting 1169 back would give 2969, so
    // the stored 2970 has to be kept.
    EXPECT_EQ(Enter(dialog, "updateButton", QStringLiteral("Nieuwe naam"), 827, 1169), kNone);
    list->setCurrentRow(2);
    // One step more in height counts as a typed size: 1170 x 2.54 is 2971.8, stored without its
    // fraction as 2971.
    EXPECT_EQ(Enter(dialog, "updateButton", QStringLiteral("Gewijzigd"), 827, 1170), kNone);
    EXPECT_EQ(Enter(dialog, "newButton", QStringLiteral("Tien bij veertien"), 1000, 1400), kNone);
    ASSERT_TRUE(Close(dialog));

    EXPECT_EQ(Stored(1), "1\\nEigen A3\\n2970.000000\\n4200.000000\\n-1\\n-1\\n360\\n");
    EXPECT_EQ(Stored(2), "2\\nNieuwe naam\\n2100.000000\\n2970.000000\\n-1\\n-1\\n360\\n");
    EXPECT_EQ(Stored(3), "3\\nGewijzigd\\n2100.000000\\n2971.000000\\n-1\\n-1\\n360\\n");
    EXPECT_EQ(Stored(4), "4\\nTien bij veertien\\n2540.000000\\n3556.000000\\n-1\\n-1\\n360\\n");
}

TEST_F(UserPaperDialogTest, NamesAndSizesAreCheckedBeforeTheListChanges)
{
    // Poster is both the name that one row tries to take and the entry that must remain after a
    // refusal.
    StoreUserPaper(1, "Poster", 5000, 7000);
    const struct {
        const char* what;
        QString name;
        int width, height, message;
    } rows[] = {
        {"no name", QString(), 3000, 3000, 20009},
        {"the separator", QStringLiteral("a\\nb"), 3000, 3000, 20053},
        {"too narrow", QStringLiteral("Smal"), 2031, 3000, 20007},
        {"too wide", QStringLiteral("Breed"), 9145, 3000, 20007},
        {"too high", QStringLiteral("Hoog"), 3000, 9145, 20007},
        {"the list entry in another case", QStringLiteral("door gebruiker GEDEFINIEERD..."), 3000, 3000, 20006},
        {"another entry", QStringLiteral("Poster"), 3000, 3000, 20006},
        {"a standard paper", QStringLiteral("A4"), 3000, 3000, 20006},
        {"a standard paper in another case", QStringLiteral("a4"), 3000, 3000, kNone},
        {"the smallest and largest sizes", QStringLiteral("Rand"), 2032, 9144, kNone},
        {"a backslash alone", QStringLiteral("C:\\map"), 3000, 3000, kNone},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a new dialog that is not closed with the button, so accepted names are not
        // stored and every row starts with Poster alone.
        CFLDlgUserDefined dialog(nullptr);
        // Case is ignored for the list's own "user-defined" entry but counts for standard papers:
        // A4 is taken, a4 is free. The separator is a backslash followed by n, so a backslash
        // before another letter passes.
        EXPECT_EQ(Enter(dialog, "newButton", row.name, row.width, row.height), row.message);
        const QStringList expected = row.message == kNone ? QStringList{"Poster", row.name} : QStringList{"Poster"};
        EXPECT_EQ(Names(dialog), expected);
    }
}

// An update compares the name with the other entries and leaves out the selected one. A refused
// update must leave both names in place.
TEST_F(UserPaperDialogTest, UpdateMayKeepItsOwnNameButNotTakeAnother)
{
    StoreUserPaper(1, "Een", 3000, 3000);
    StoreUserPaper(2, "Twee", 3000, 3000);
    CFLDlgUserDefined dialog(nullptr);
    Child<QListWidget>(dialog, "paperList")->setCurrentRow(0);
    EXPECT_EQ(Enter(dialog, "updateButton", QStringLiteral("Een"), 3100, 3100), kNone);
    EXPECT_EQ(Enter(dialog, "updateButton", QStringLiteral("Twee"), 3100, 3100), 20006);
    EXPECT_EQ(Names(dialog), (QStringList{"Een", "Twee"}));
}

TEST_F(UserPaperDialogTest, ZeroLimitsFallBackAndInchModeConvertsThem)
{
    // Limits of zero give way to 2032 to 6096 for the width and up to 9144 for the height. Divided
    // by 2.54 these are 800, 2400 and 3600, the edges tried in the rows with unit 0.
    papers_->limits = PaperLimits{0, 0, 0, 0};
    const struct {
        int unit, width, height, message;
    } rows[] = {
        {1, 6096, 9144, kNone}, {1, 6097, 9144, 20007}, {1, 2031, 3000, 20007},
        {0, 800, 3600, kNone},  {0, 799, 1000, 20007},  {0, 2400, 3601, 20007},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.unit << " " << row.width << " x " << row.height);
        // Set before the dialog is made, so the dialog meets the unit of its own row from the
        // start.
        ASSERT_TRUE(SetUnitType(row.unit));
        CFLDlgUserDefined dialog(nullptr);
        EXPECT_EQ(Enter(dialog, "newButton", QStringLiteral("Maat"), row.width, row.height), row.message);
    }
}

TEST_F(UserPaperDialogTest, TheSpinnersStayInsideTheRange)
{
    CFLDlgUserDefined dialog(nullptr);
    auto* width = Child<QSpinBox>(dialog, "widthEdit");
    EXPECT_EQ(width->value(), 2032);
    width->stepDown();
    EXPECT_EQ(width->value(), 2032);
    width->setValue(9144);
    width->stepUp();
    EXPECT_EQ(width->value(), 9144);
    // The field accepts 12 although it lies below the range, which lets the buttons refuse such a
    // size with a message. A step from there goes straight to 2032, not to 13.
    width->setValue(12);
    width->stepUp();
    EXPECT_EQ(width->value(), 2032);
}

TEST_F(UserPaperDialogTest, WithoutAnyPaperOnlyCloseAfterAddingEndsTheDialog)
{
    papers_->standardPapers.clear();
    CFLDlgUserDefined dialog(nullptr);
    auto* close = Child<QPushButton>(dialog, "closeButton");
    EXPECT_FALSE(close->isEnabled());
    // -1 is neither Accepted nor Rejected, so if it is still there after reject() and accept(),
    // both were ignored.
    dialog.setResult(-1);
    dialog.reject();
    EXPECT_EQ(dialog.result(), -1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), -1);

    // One paper is enough to choose from, and from then on the dialog can be closed.
    EXPECT_EQ(Enter(dialog, "newButton", QStringLiteral("Poster"), 5000, 7000), kNone);
    EXPECT_TRUE(close->isEnabled());
    ASSERT_TRUE(Close(dialog));
    EXPECT_EQ(dialog.GetChosenIndex(), 0);
}

TEST_F(UserPaperDialogTest, CancelWritesNothing)
{
    StoreUserPaper(1, "Poster", 5000, 7000);
    CFLDlgUserDefined dialog(nullptr);
    EXPECT_EQ(Enter(dialog, "newButton", QStringLiteral("Nog een"), 3000, 3000), kNone);
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(GetCustomPaperSizeCount(), 1);
    EXPECT_EQ(Stored(2), "");
}

TEST_F(UserPaperDialogTest, DeletingSelectsTheEntryNowInItsPlaceOrEmptiesTheFields)
{
    // Each paper gets its own width, 3001 to 3003, so a width in the field tells which entry was
    // loaded.
    for (int i = 1; i <= 3; ++i)
        StoreUserPaper(i, ("Papier " + std::to_string(i)).c_str(), 3000 + i, 4000 + i);
    CFLDlgUserDefined dialog(nullptr);
    auto* list = Child<QListWidget>(dialog, "paperList");
    auto* name = Child<QLineEdit>(dialog, "nameEdit");
    auto* remove = Child<QPushButton>(dialog, "deleteButton");

    list->setCurrentRow(2);
    questions_.answers = {fltest::ScriptedQuestions::kNo};
    remove->click();
    EXPECT_EQ(list->count(), 3);

    questions_.answers = {fltest::ScriptedQuestions::kYes};
    remove->click();
    // The last row was deleted, so nothing moved into its place and the selection goes up to row
    // 1.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(name->text(), QStringLiteral("Papier 2"));
    EXPECT_EQ(Child<QSpinBox>(dialog, "widthEdit")->value(), 3002);

    list->setCurrentRow(0);
    questions_.answers = {fltest::ScriptedQuestions::kYes, fltest::ScriptedQuestions::kYes};
    remove->click();
    // Here Papier 2 moved up into row 0, and the fields must follow it although the row number is
    // the same.
    EXPECT_EQ(name->text(), QStringLiteral("Papier 2"));
    remove->click();
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(name->text().isEmpty());
    // With the list empty, the size fields return to the smallest size.
    EXPECT_EQ(Child<QSpinBox>(dialog, "widthEdit")->value(), 2032);
    EXPECT_EQ(Child<QSpinBox>(dialog, "heightEdit")->value(), 2032);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "updateButton")->isEnabled());
    // Four questions for three deletions, because the first was answered with no.
    EXPECT_EQ(questions_.asked, (std::vector<int>{20008, 20008, 20008, 20008}));

    // Closing works with an empty list here because standard papers are still available; no entry
    // is chosen, hence -1.
    ASSERT_TRUE(Close(dialog));
    EXPECT_EQ(GetCustomPaperSizeCount(), 0);
    EXPECT_EQ(Stored(1), "");
    EXPECT_EQ(dialog.GetChosenIndex(), -1);
}

}  // namespace
