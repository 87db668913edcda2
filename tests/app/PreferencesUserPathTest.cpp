// Bestand > Voorkeuren... through the whole program: the unit and grid the
// user sets act on the open job at once and stay for the next start.

#include "ViewFixture.h"

#include "app/commands/PreferenceCommands.h"
#include "app/rulers/CFLRulerView.h"
#include "app/rulers/CFLRulerWnd.h"
#include "dialogs/palettes/CFLDlgPropertyDimensions.h"
#include "dialogs/preferences/CFLPgPreferenceMeasurementUnit.h"
#include "dialogs/preferences/CFLPreferenceSheet.h"
#include "widgets/NumberSpinBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace apptest {
namespace {

// Command and message numbers are matched by value: the first goes to ChooseMenuItem, the second
// is looked for among the messages shown.
constexpr int kCommandPreferences = 32788;
constexpr int kMsgOutOfRange = 20047;
// A quarter of an inch is 6.35 mm, and at 100 page units to the millimetre that makes 635.
constexpr int kGridQuarterInch = 635;  // page units

class PreferencesUserPathTest : public ViewFixture {
protected:
    // The user's steps on the sheet, run when the menu opens it.
    void OnSheet(std::function<void(CFLPreferenceSheet&)> steps)
    {
        // Nothing runs here: the runner is kept until the menu command opens the sheet, so `steps`
        // is captured by value. The steps must end with accept() or reject() that really closes
        // the sheet, or the last check fails. An ASSERT inside leaves only this runner, so the
        // tests also compare `showings_` to know how often a sheet came up.
        Commands()->Preferences().SetPreferenceSheetRunner([this, steps](CFLPreferenceSheet& sheet) {
            ++showings_;
            sheet.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
            steps(sheet);
            EXPECT_FALSE(sheet.isVisible()) << "closed by the steps";
        });
    }
    static void ChooseInchGrid(CFLPreferenceSheet& sheet, const char* grid)
    {
        // The tab has to be in front before the clicks and keys below, as they are meant for
        // widgets the user can see.
        sheet.Tabs()->setCurrentWidget(sheet.UnitGrid());
        // On the round button itself: a radio takes clicks only on its
        // button and text, not across the width its layout gives it.
        auto* inch = sheet.UnitGrid()->findChild<QRadioButton*>(QStringLiteral("1173"));
        QTest::mouseClick(inch, Qt::LeftButton, {}, QPoint(6, inch->height() / 2));
        QLineEdit* edit = sheet.UnitGrid()->findChild<NumberSpinBox*>(QStringLiteral("1300"))->findChild<QLineEdit*>();
        edit->selectAll();
        // The field reads numbers in the system's notation: where the decimal sign is a comma,
        // "0.25" is typed as "0,25". The old text was selected first, so the typing replaces it.
        QTest::keyClicks(edit, QString::fromLatin1(grid).replace(u'.', QLocale::system().decimalPoint()));
    }
    static int GridPitch()
    {
        int pitch = 0;
        EXPECT_TRUE(Controller()->GetGridPitch(&pitch));
        return pitch;
    }
    // Pixels between the first two long ticks of the top ruler.
    int RulerMajorStep() const
    {
        // Reads the ruler's own picture: a white pixel in row 2 counts as a tick, and the scan
        // stops at the second one. With fewer than two ticks the result is 0, which fails the
        // distance checks of the callers.
        const QImage ruler = Frame()->GetRulerWnd()->HorizontalRuler()->grab().toImage();
        std::vector<int> ticks;
        for (int x = 0; x < ruler.width() && ticks.size() < 2; ++x) {
            if (ruler.pixel(x, 2) == kWhite)
                ticks.push_back(x);
        }
        return ticks.size() == 2 ? ticks[1] - ticks[0] : 0;
    }
    // The zoom scale times the screen's pixels per inch, divided by 25.4 mm. At scale 1 and 96
    // pixels per inch that is about 3.78, so ticks 20 mm apart lie about 75.6 pixels apart; ticks
    // sit on whole pixels, hence the tolerance of 1.0 in the checks.
    double PixelsPerMm() const { return View()->GetPageToDeviceMap().scale * View()->GetLogPixelsX() / 25.4; }

    int showings_ = 0;
};

TEST_F(PreferencesUserPathTest, AnInchGridSetOnTheSheetActsAtOnceAndStays)
{
    StartWithJob();
    Settle();
    ASSERT_EQ(GetUnitType(), 1);
    EXPECT_NEAR(RulerMajorStep(), 20 * PixelsPerMm(), 1.0) << "every 20 mm";
    // The palette stays open during the change, so its labels show whether an open window follows
    // the new unit.
    CFLDlgPropertyDimensions* dimensions = CFLDlgPropertyDimensions::ShowInstance(*Controller());
    EXPECT_EQ(dimensions->UnitLabel(CFLDlgPropertyDimensions::kFieldX)->text(), QStringLiteral("mm"));
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Only counts; returning false lets the ruler still receive its paint event.
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    QWidget* ruler = Frame()->GetRulerWnd()->HorizontalRuler();
    ruler->installEventFilter(&counter);

    OnSheet([](CFLPreferenceSheet& sheet) {
        ChooseInchGrid(sheet, "0.25");
        sheet.accept();
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandPreferences));
    Settle();
    // Removed before RulerMajorStep() grabs the ruler again: a grab paints the widget too and
    // would be counted as a redraw.
    ruler->removeEventFilter(&counter);
    EXPECT_EQ(showings_, 1);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(GetUnitType(), 0);
    EXPECT_DOUBLE_EQ(GetGridSizeIn(), 0.25);
    EXPECT_GT(counter.paints, 0) << "the ruler was drawn again";
    EXPECT_NEAR(RulerMajorStep(), 2 * 25.4 * PixelsPerMm(), 1.0) << "every 2 inch";
    EXPECT_TRUE(Frame()->GetStatusPageSize().contains(QStringLiteral(" in x "))) << Frame()->GetStatusPageSize().toStdString();
    EXPECT_EQ(GridPitch(), kGridQuarterInch);
    EXPECT_EQ(dimensions->UnitLabel(CFLDlgPropertyDimensions::kFieldWidth)->text(), QStringLiteral("in"));

    // Shared by the second showing and the one after the restart. It ends with reject(), so
    // looking at the values cannot store them a second time.
    const auto expectInchGrid = [](CFLPreferenceSheet& sheet) {
        EXPECT_TRUE(sheet.UnitGrid()->findChild<QRadioButton*>(QStringLiteral("1173"))->isChecked());
        EXPECT_EQ(sheet.UnitGrid()->findChild<NumberSpinBox*>(QStringLiteral("1300"))->Text(),
                  QStringLiteral("0.25").replace(u'.', QLocale::system().decimalPoint()));
        sheet.reject();
    };
    OnSheet(expectInchGrid);
    ASSERT_TRUE(ChooseMenuItem(kCommandPreferences));
    EXPECT_EQ(showings_, 2);

    // A new start without a job has only the stored settings to read from, so the same values on
    // the sheet show that they were kept.
    Quit();
    ASSERT_TRUE(Start());
    OnSheet(expectInchGrid);
    ASSERT_TRUE(ChooseMenuItem(kCommandPreferences)) << "offered without a job";
    EXPECT_EQ(showings_, 3);
}

TEST_F(PreferencesUserPathTest, ARefusedGridThenAnnulerenLeavesUnitAndGridAsTheyWere)
{
    StartWithJob();
    Settle();
    const QString status = Frame()->GetStatusPageSize();
    const int pitch = GridPitch();

    OnSheet([this](CFLPreferenceSheet& sheet) {
        ChooseInchGrid(sheet, "0.01");
        // With 0.01 inch accept() shows the message and leaves the sheet open on the unit and grid
        // tab. The steps therefore go on after it and close the sheet with reject().
        sheet.accept();
        EXPECT_TRUE(messages_.Showed(kMsgOutOfRange));
        EXPECT_EQ(sheet.Tabs()->currentWidget(), sheet.UnitGrid());
        sheet.reject();
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandPreferences));
    Settle();
    EXPECT_EQ(showings_, 1);
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(GetUnitType(), 1);
    // Half an inch is the grid before the sheet opened; the unit chosen together with the refused
    // grid is dropped as well.
    EXPECT_DOUBLE_EQ(GetGridSizeIn(), 0.5);
    EXPECT_EQ(Frame()->GetStatusPageSize(), status);
    EXPECT_EQ(GridPitch(), pitch);
    EXPECT_NEAR(RulerMajorStep(), 20 * PixelsPerMm(), 1.0) << "still millimetres";
}

}  // namespace
}  // namespace apptest
