/*
 * Tests the preference sheet as a whole and its unit, quality and colour pages. The fixture writes
 * known settings, builds the sheet and loads the pages; a test then changes controls and calls
 * accept, Apply or ApplyPages. The sheet first asks the pages in tab order to validate and stores
 * only when all agree, so a single refusal leaves the settings as they were and brings the
 * refusing page to the front. Tests compare the stored values with those of the set-up and count
 * the view updates the sheet asks for.
 */
#include "PreferenceFixture.h"

#include "common/Preferences.h"
#include "dialogs/preferences/CFLPgPreferenceColorManagement.h"
#include "dialogs/preferences/CFLPgPreferenceGeneral.h"
#include "dialogs/preferences/CFLPgPreferenceMeasurementUnit.h"
#include "dialogs/preferences/CFLPgPreferenceQuality.h"
#include "dialogs/preferences/CFLPreferenceSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int kMsgOutOfRange = 20047;
constexpr int kMsgNoPath = 20075;
// The unit numbers as the settings hold them.
constexpr int kUnitInch = 0;
constexpr int kUnitMm = 1;

// The sheet over a work folder and CD choice that pass, so that only what a
// test changes can refuse.
class PreferenceSheetTest : public PreferenceFixture {
protected:
    // The settings have to be written before LoadPages, which copies them into the controls. The
    // callback only counts how often the sheet asks the view to update.
    void SetUp() override
    {
        PreferenceFixture::SetUp();
        ASSERT_TRUE(SetWorkFolder(Folder()));
        ASSERT_TRUE(SetUnitType(kUnitInch));
        ASSERT_TRUE(SetGridSizeIn(0.5));
        ASSERT_TRUE(SetGridSizeMm(10.0));
        ASSERT_TRUE(SetDisplaySplash(1));
        ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, "ExportUnderA3DPI", 320));
        sheet_ = std::make_unique<CFLPreferenceSheet>(nullptr, [this] { ++viewUpdates_; });
        sheet_->LoadPages();
    }

    QWidget* UnitPage() const { return sheet_->UnitGrid(); }
    // On the unit page 1300 is the inch box and 1298 the millimetre box; on the quality page 1044
    // to 1047 are the four resolutions.
    NumberSpinBox* Box(const QWidget* page, int id) const { return Control<NumberSpinBox>(*page, id); }
    void ChooseMm() { Control<QRadioButton>(*UnitPage(), 1174)->click(); }
    void ChooseSplashNone() { Control<QRadioButton>(*sheet_->General(), 1275)->click(); }
    // What the settings hold of the values the tests change.
    struct Stored {
        int unit;
        double gridIn;
        double gridMm;
        int splash;
        std::uint32_t exportUnder;
        // The doubles are compared exactly. That works because 0.5, 10.0 and 12.5 have exact
        // binary forms; a test that stores a value such as 0.1 should not rely on it.
        bool operator==(const Stored&) const = default;
    };
    static Stored Read()
    {
        return {GetUnitType(), GetGridSizeIn(), GetGridSizeMm(), GetDisplaySplash(),
                UserDword(kRegRootPath, "ExportUnderA3DPI")};
    }
    // Must match what SetUp writes, in the order of the members: it is the proof that nothing was
    // stored.
    static constexpr Stored kAsSetUp{kUnitInch, 0.5, 10.0, 1, 320};

    std::unique_ptr<CFLPreferenceSheet> sheet_;
    int viewUpdates_ = 0;
};

TEST_F(PreferenceSheetTest, FivePagesInOrderUnderTheCaption)
{
    EXPECT_EQ(sheet_->windowTitle(), QStringLiteral("Voorkeuren"));
    const QStringList expected = {QStringLiteral("Algemeen"), QStringLiteral("Eenheid/raster"),
                                  QStringLiteral("Cd branden"), QStringLiteral("Kleurbeheer"),
                                  QStringLiteral("Kwaliteit")};
    // An assertion rather than an expectation, as the loop indexes the tabs by the expected list.
    ASSERT_EQ(sheet_->Tabs()->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(sheet_->Tabs()->tabText(i), expected[i]);
}

TEST_F(PreferenceSheetTest, ARefusingPageIsShownAndNoPageStores)
{
    // Pages before and after the refusing one are modified too.
    ChooseSplashNone();
    // Allowed values on the first and the last tab. If pages stored as they were checked, the
    // splash choice would already be written when the unit page refuses.
    TypeInto(Box(sheet_->Quality(), 1044), QStringLiteral("300"));
    ChooseMm();
    // Below the smallest millimetre grid of 1.0, though the same number would be fine in inches.
    TypeInto(Box(UnitPage(), 1298), Typed("0.5"));

    sheet_->accept();
    EXPECT_NE(sheet_->result(), QDialog::Accepted);
    EXPECT_TRUE(ShowedOnly(kMsgOutOfRange));
    EXPECT_EQ(sheet_->Tabs()->currentWidget(), UnitPage());
    EXPECT_EQ(Read(), kAsSetUp) << "the unit included";
    EXPECT_EQ(viewUpdates_, 0);

    messages_.shown.clear();
    // Apply has to follow the same rule as OK: check all the pages before storing any.
    sheet_->ApplyButton()->click();
    EXPECT_TRUE(ShowedOnly(kMsgOutOfRange));
    EXPECT_EQ(Read(), kAsSetUp);

    sheet_->reject();
    EXPECT_EQ(Read(), kAsSetUp);
}

TEST_F(PreferenceSheetTest, TheFirstRefusingPageInTabOrderIsTheOneShown)
{
    TypeInto(Box(sheet_->Quality(), 1045), QString());
    TypeInto(Control<QLineEdit>(*sheet_->General(), 1171), QString());
    // The later of the two faulty pages is in front, so the sheet must move back to the first tab.
    // The single message shows that checking stops at the first refusal.
    sheet_->Tabs()->setCurrentWidget(sheet_->Quality());

    sheet_->accept();
    EXPECT_TRUE(ShowedOnly(kMsgNoPath));
    EXPECT_EQ(sheet_->Tabs()->currentWidget(), sheet_->General());
}

TEST_F(PreferenceSheetTest, ApplyStoresEveryPageOnceAllAcceptAndKeepsTheSheetOpen)
{
    EXPECT_FALSE(sheet_->ApplyButton()->isEnabled());
    ChooseSplashNone();
    EXPECT_TRUE(sheet_->ApplyButton()->isEnabled());
    ChooseMm();
    TypeInto(Box(UnitPage(), 1298), Typed("12.5"));
    TypeInto(Box(sheet_->Quality(), 1044), QStringLiteral("300"));
    // Brings the first page to the front, so that the check after Apply can tell whether storing
    // switched tabs.
    sheet_->Tabs()->setCurrentIndex(0);

    sheet_->ApplyButton()->click();
    EXPECT_TRUE(messages_.shown.empty());
    // Only the millimetre grid changes; the inch grid keeps its 0.5 although the unit is now
    // millimetres.
    EXPECT_EQ(Read(), (Stored{kUnitMm, 0.5, 12.5, 0, 300}));
    EXPECT_EQ(viewUpdates_, 1);
    EXPECT_FALSE(sheet_->ApplyButton()->isEnabled());
    EXPECT_EQ(sheet_->Tabs()->currentIndex(), 0) << "the user's page stays in front";
    EXPECT_NE(sheet_->result(), QDialog::Accepted);

    // Nothing has changed since Apply, yet OK updates the view a second time.
    sheet_->accept();
    EXPECT_EQ(sheet_->result(), QDialog::Accepted);
    EXPECT_EQ(viewUpdates_, 2) << "the grid acts also when the unit stays";
}

TEST_F(PreferenceSheetTest, AShowingReadsTheSettingsAgain)
{
    ChooseMm();
    TypeInto(Box(UnitPage(), 1298), Typed("0.5"));
    sheet_->reject();
    sheet_->LoadPages();
    // The inch radio is checked again and the typed 0.5 is gone: controls keep nothing from a
    // cancelled showing once the pages are loaded.
    EXPECT_TRUE(Control<QRadioButton>(*UnitPage(), 1173)->isChecked());
    EXPECT_EQ(EditOf(Box(UnitPage(), 1298))->text(), Typed("10.0"));
}

TEST_F(PreferenceSheetTest, WithoutAnEditingViewTheUnitPageCannotApply)
{
    // The empty callback means there is no view to update. The unit page refuses for that reason
    // alone, since the values it loaded are in range.
    CFLPreferenceSheet sheet(nullptr, {});
    sheet.LoadPages();
    ChooseSplashNone();
    EXPECT_FALSE(sheet.ApplyPages());
    EXPECT_EQ(sheet.Tabs()->currentWidget(), sheet.UnitGrid());
    EXPECT_EQ(Read(), kAsSetUp);
}

TEST_F(PreferenceSheetTest, ADeletedCdProgramDoesNotHoldUpAChangeOnAnotherPage)
{
    const std::string program = MakeProgram("programs/burner");
    ASSERT_TRUE(SetCdWriteOthers(program));
    // The path is stored while the program exists and the file is removed afterwards, which leaves
    // a setting that points to nothing.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(program)));
    // No disc-burning program is found on the search path.
    const QByteArray savedPath = qgetenv("PATH");
    // The variable belongs to the whole process, so it is changed only around LoadPages, where the
    // search takes place, and put back at once for the tests that follow.
    qputenv("PATH", QByteArray::fromStdString(Folder()));
    sheet_->LoadPages();
    qputenv("PATH", savedPath);

    ChooseMm();
    // The CD page was not touched, so its broken path must not refuse the change of unit.
    sheet_->accept();
    EXPECT_EQ(sheet_->result(), QDialog::Accepted);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(GetUnitType(), kUnitMm);
    std::string others;
    GetCdWriteOthers(&others);
    EXPECT_EQ(others, program) << "kept for the user to mend";
    // Starts as true, so that the false expected below has to come from the read. A missing value
    // shows that the CD page stored nothing.
    bool usedWritten = true;
    UserDword(std::string(kRegRootPath) + "\\PrefCdWrite", "USED", &usedWritten);
    EXPECT_FALSE(usedWritten);
}

// Unit and grid.

TEST_F(PreferenceSheetTest, TheGridRangeOfEachUnit)
{
    // Both ends of each range are accepted, 0.04 to 2.50 in and 1.0 to 50 mm, and the values just
    // outside are refused. An empty box and a lone separator are no numbers and count as out of
    // range.
    const struct {
        int unit;
        const char* typed;
        bool accepted;
    } rows[] = {
        {kUnitInch, "0.04", true}, {kUnitInch, "2.50", true},  {kUnitInch, "0.03", false},
        {kUnitInch, "0.01", false}, {kUnitInch, "2.51", false}, {kUnitInch, "", false},
        {kUnitMm, "1.0", true},     {kUnitMm, "50", true},      {kUnitMm, "0.5", false},
        {kUnitMm, "50.1", false},   {kUnitMm, ".", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.unit == kUnitMm ? "mm " : "in ") + row.typed);
        // Validate stores nothing, so each load returns to inches and the set-up's grid, and a
        // millimetre row has to choose its unit again.
        sheet_->LoadPages();
        messages_.shown.clear();
        if (row.unit == kUnitMm)
            ChooseMm();
        NumberSpinBox* box = Box(UnitPage(), row.unit == kUnitMm ? 1298 : 1300);
        TypeInto(box, Typed(row.typed));
        EXPECT_EQ(sheet_->UnitGrid()->Validate(), row.accepted);
        if (!row.accepted) {
            EXPECT_TRUE(ShowedOnly(kMsgOutOfRange));
            EXPECT_EQ(EditOf(box)->selectedText(), EditOf(box)->text());
        }
    }
}

TEST_F(PreferenceSheetTest, TheGridBoxesFollowTheUnitAndShowTheirFormats)
{
    // Inches are shown with two decimals and millimetres with one: 0.333 becomes 0.33 and 12.26
    // becomes 12.3.
    ASSERT_TRUE(SetGridSizeIn(0.333));
    ASSERT_TRUE(SetGridSizeMm(12.26));
    sheet_->LoadPages();
    EXPECT_EQ(EditOf(Box(UnitPage(), 1300))->text(), Typed("0.33"));
    EXPECT_EQ(EditOf(Box(UnitPage(), 1298))->text(), Typed("12.3"));
    // The sheet is never shown here, so isVisible() would be false for both boxes. isVisibleTo()
    // tells whether a box would appear along with its page.
    EXPECT_TRUE(Box(UnitPage(), 1300)->isVisibleTo(UnitPage()));
    EXPECT_FALSE(Box(UnitPage(), 1298)->isVisibleTo(UnitPage()));
    // The splash radio on the general page has the number 1275 too. The lookup starts from one
    // page and asks for a widget type, which keeps the two apart.
    EXPECT_EQ(Control<QLabel>(*UnitPage(), 1275)->text(), QStringLiteral("in"));

    ChooseMm();
    EXPECT_FALSE(Box(UnitPage(), 1300)->isVisibleTo(UnitPage()));
    EXPECT_TRUE(Box(UnitPage(), 1298)->isVisibleTo(UnitPage()));
    EXPECT_EQ(Control<QLabel>(*UnitPage(), 1275)->text(), QStringLiteral("mm"));
}

TEST_F(PreferenceSheetTest, TheArrowsStepWithinTheRange)
{
    // One step is 0.01 in or 0.1 mm, so three steps down from 0.50 give 0.47. At either end of the
    // range a step leaves the number where it is.
    const struct {
        int id;
        const char* typed;
        int steps;
        const char* shown;
    } rows[] = {
        {1300, "2.50", 1, "2.50"}, {1300, "2.49", 1, "2.50"}, {1300, "0.04", -1, "0.04"},
        {1300, "0.50", -3, "0.47"}, {1298, "49.9", 1, "50.0"}, {1298, "1.0", -1, "1.0"},
        {1298, "10.0", 2, "10.2"},
        // A number out of range is not taken up: the step goes from the last
        // good value.
        {1298, "80", 1, "10.1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.id) + " " + row.typed);
        sheet_->LoadPages();
        if (row.id == 1298)
            ChooseMm();
        NumberSpinBox* box = Box(UnitPage(), row.id);
        TypeInto(box, Typed(row.typed));
        // For the row with 80 the step starts from the loaded 10.0 and gives 10.1. The 8 that
        // stands in the box after the first key is in range, but must not become the starting
        // value.
        box->stepBy(row.steps);
        EXPECT_EQ(EditOf(box)->text(), Typed(row.shown));
    }
}

// Quality.

TEST_F(PreferenceSheetTest, ClearingAResolutionShowsZeroAndApplyingSelectsThatBox)
{
    sheet_->show();
    // Keyboard focus is reported only in an active window, so the focus check below needs the
    // sheet shown and active.
    sheet_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet_.get()));
    NumberSpinBox* box = Box(sheet_->Quality(), 1046);
    TypeInto(box, QString());
    EXPECT_EQ(EditOf(box)->text(), QStringLiteral("0"));

    // Zero may stand in the box while the user edits, but it lies below the minimum of 100 and is
    // refused on accept.
    sheet_->accept();
    EXPECT_TRUE(ShowedOnly(kMsgOutOfRange));
    EXPECT_EQ(sheet_->Tabs()->currentWidget(), sheet_->Quality());
    EXPECT_TRUE(EditOf(box)->hasFocus());
    EXPECT_EQ(EditOf(box)->selectedText(), QStringLiteral("0"));
}

TEST_F(PreferenceSheetTest, ATypedResolutionAboveTheMaximumShowsTheMaximum)
{
    const struct {
        int id;
        const char* shown;
    } rows[] = {{1044, "360"}, {1045, "220"}, {1046, "360"}, {1047, "220"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        NumberSpinBox* box = Box(sheet_->Quality(), row.id);
        // The text is cut to the maximum while typing: 99 still fits, and the third key takes it
        // over 360 or 220.
        TypeInto(box, QStringLiteral("999"));
        EXPECT_EQ(EditOf(box)->text(), QString::fromLatin1(row.shown));
        box->stepBy(1);
        EXPECT_EQ(EditOf(box)->text(), QString::fromLatin1(row.shown));
        // Typing 100 passes through 1 and 10. Numbers below the minimum are left alone while
        // typing, or 100 could not be entered; only the arrows stop there.
        TypeInto(box, QStringLiteral("100"));
        box->stepBy(-1);
        EXPECT_EQ(EditOf(box)->text(), QStringLiteral("100"));
    }
}

TEST_F(PreferenceSheetTest, ResolutionsAreCheckedLargerPapersFirstExportBeforePrint)
{
    // Each row leaves out the box that was selected in the row before, which brings out the full
    // order: 1045, 1044, 1047, 1046.
    const struct {
        std::vector<int> low;
        int selected;
    } rows[] = {
        {{1044, 1045, 1046, 1047}, 1045},
        {{1044, 1046, 1047}, 1044},
        {{1046, 1047}, 1047},
        {{1046}, 1046},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.selected);
        sheet_->LoadPages();
        messages_.shown.clear();
        for (int id : row.low)
            TypeInto(Box(sheet_->Quality(), id), QStringLiteral("99"));
        // Only one box may end up selected, although several hold 99.
        EXPECT_FALSE(sheet_->Quality()->Validate());
        EXPECT_TRUE(ShowedOnly(kMsgOutOfRange));
        for (int id : {1044, 1045, 1046, 1047})
            EXPECT_EQ(EditOf(Box(sheet_->Quality(), id))->hasSelectedText(), id == row.selected) << id;
    }
}

TEST_F(PreferenceSheetTest, ResolutionsLoadWithTheirDefaultsAndStoreAsDwords)
{
    const char* const names[] = {"ExportUnderA3DPI", "ExportOverA3DPI", "PrintUnderA3DPI", "PrintOverA3DPI"};
    // Without stored values the page has to fall back on its defaults; SetUp has written one of
    // the four itself.
    for (const char* name : names)
        Store().DeleteValue(platform::RegHive::User, kRegRootPath, name);
    sheet_->LoadPages();
    const char* const defaults[] = {"320", "180", "320", "180"};
    // Runs parallel to `names`, `defaults` and `stored`: the same index means the same resolution.
    const int ids[] = {1044, 1045, 1046, 1047};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(EditOf(Box(sheet_->Quality(), ids[i]))->text(), QString::fromLatin1(defaults[i]));

    TypeInto(Box(sheet_->Quality(), 1047), QStringLiteral("200"));
    ASSERT_TRUE(sheet_->ApplyPages());
    // One box was changed, but all four values are written, the defaults among them.
    const std::uint32_t stored[] = {320, 180, 320, 200};
    for (int i = 0; i < 4; ++i) {
        bool exists = false;
        // UserDword gives 0 for a missing value, so `exists` is what separates an absent value
        // from a stored zero.
        EXPECT_EQ(UserDword(kRegRootPath, names[i], &exists), stored[i]) << names[i];
        EXPECT_TRUE(exists) << names[i];
    }
}

// Colour management.

TEST_F(PreferenceSheetTest, TheColourChoicesFollowTheBoxAndAreStored)
{
    ASSERT_TRUE(SetCmsConversion(0));
    ASSERT_TRUE(SetColorSpace(2));
    ASSERT_TRUE(SetColorSpaceNoProfile(1));
    sheet_->LoadPages();
    const QWidget& page = *sheet_->ColorManagement();
    auto* convert = Control<QCheckBox>(page, 1178);
    const int radios[] = {1179, 1180, 1181, 1182, 1183};
    // With conversion off the radios are disabled, but they still show the stored choices: space 2
    // is button 1180, and no-profile choice 1 is button 1182.
    EXPECT_FALSE(convert->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(page, 1180)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(page, 1182)->isChecked());
    for (int id : radios)
        EXPECT_FALSE(Control<QRadioButton>(page, id)->isEnabled()) << id;

    // Has to come before the radio clicks, because click() does nothing on a disabled button.
    convert->click();
    for (int id : radios)
        EXPECT_TRUE(Control<QRadioButton>(page, id)->isEnabled()) << id;
    Control<QRadioButton>(page, 1181)->click();
    Control<QRadioButton>(page, 1183)->click();
    ASSERT_TRUE(sheet_->ApplyPages());
    EXPECT_EQ(GetCmsConversion(), 1);
    EXPECT_EQ(GetColorSpace(), 3);
    EXPECT_EQ(GetColorSpaceNoProfile(), 0);

    convert->click();
    for (int id : radios)
        EXPECT_FALSE(Control<QRadioButton>(page, id)->isEnabled()) << id;
    ASSERT_TRUE(sheet_->ApplyPages());
    EXPECT_EQ(GetCmsConversion(), 0);
    EXPECT_EQ(GetColorSpace(), 3) << "the choices are kept while conversion is off";
}

TEST_F(PreferenceSheetTest, AStoredColourSpaceThePageDoesNotOfferShowsAndStoresSrgb)
{
    // The page stays the same object through all the rows; LoadPages refills its controls and does
    // not replace them.
    const QWidget& page = *sheet_->ColorManagement();
    // In this order a value left from the row before would show.
    const struct {
        // The page offers 1 to 3, on buttons 1179 to 1181. Other numbers, here 0, 4 and -1, fall
        // back to 1.
        int stored;
        int shown;
    } rows[] = {{2, 2}, {0, 1}, {3, 3}, {4, 1}, {1, 1}, {-1, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        ASSERT_TRUE(SetCmsConversion(1));
        ASSERT_TRUE(SetColorSpace(row.stored));
        sheet_->LoadPages();
        for (int space = 1; space <= 3; ++space)
            EXPECT_EQ(Control<QRadioButton>(page, 1178 + space)->isChecked(), space == row.shown) << space;
        // No control was touched, yet the fallback is written: a stored 4 is 1 after applying.
        ASSERT_TRUE(sheet_->ApplyPages());
        EXPECT_EQ(GetColorSpace(), row.shown);
    }
}

}  // namespace
