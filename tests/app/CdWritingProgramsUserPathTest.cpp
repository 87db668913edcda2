// Bestand > Voorkeuren... > "Cd branden": the disc-burning programs of the
// machine are offered by the names their desktop files give, and the one
// chosen stays for the next start.

#include "AppFixture.h"

#include "app/commands/PreferenceCommands.h"
#include "common/Preferences.h"
#include "dialogs/preferences/CFLPgPreferenceWriteToCD.h"
#include "dialogs/preferences/CFLPreferenceSheet.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptFile.h"
#include "widgets/OkCancelButtons.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace apptest {
namespace {

// The fixture puts two script programs and their desktop files in a temporary folder and makes
// that the only place to look. OnCdTab installs the steps for the preference sheet and has to be
// called before the menu item that opens it, again after each start. The test chooses a program in
// the first run, quits, and reads the choice back in a second run, so it can only have come from
// the stored settings.
constexpr int kCommandPreferences = 32788;

class CdWritingProgramsUserPathTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        const QString bin = QString::fromStdString(Path("bin"));
        const QString applications = QString::fromStdString(Path("share/applications"));
        ASSERT_TRUE(QDir().mkpath(bin));
        ASSERT_TRUE(QDir().mkpath(applications));
        k3b_ = bin + QStringLiteral("/k3b");
        ASSERT_TRUE(WriteScript(k3b_, true));
        ASSERT_TRUE(WriteScript(bin + QStringLiteral("/brasero"), true));
        WriteText(applications + QStringLiteral("/org.kde.k3b.desktop"),
                  "[Desktop Entry]\nType=Application\nName=K3b Schijfbrander\nExec=k3b %U\n");
        // Written after the k3b file but expected first in the list, so the order of writing does
        // not decide the order shown.
        WriteText(applications + QStringLiteral("/brasero.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Brasero Cd-maker\nExec=brasero\n");
        // The PATH holds nothing but the temporary bin, so burning programs installed on the
        // machine cannot add entries, and the test can compare the whole list.
        environment_.Set("PATH", bin);
        environment_.Set("XDG_DATA_HOME", QString::fromStdString(Path("home-share")));
        environment_.Set("XDG_DATA_DIRS", QString::fromStdString(Path("share")));
    }

    static void WriteText(const QString& path, const char* text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is written out when the QFile goes out of scope, before the program under test
        // looks for it.
        file.write(text);
    }
    // The user's steps on the sheet's "Cd branden" tab, run when the menu
    // opens the sheet.
    void OnCdTab(std::function<void(CFLPreferenceSheet&, QComboBox*)> steps)
    {
        // The steps are captured by value, because the runner is called after this method has
        // returned.
        Commands()->Preferences().SetPreferenceSheetRunner([this, steps](CFLPreferenceSheet& sheet) {
            ++showings_;
            sheet.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
            QTest::mouseClick(sheet.Tabs()->tabBar(), Qt::LeftButton, {},
                              sheet.Tabs()->tabBar()->tabRect(2).center());
            ASSERT_EQ(sheet.Tabs()->currentWidget(), sheet.WriteToCd());
            steps(sheet, sheet.WriteToCd()->findChild<QComboBox*>(QStringLiteral("1176")));
            // Steps have to close the sheet themselves, with OK or reject(); the runner does not
            // do it for them.
            EXPECT_FALSE(sheet.isVisible()) << "closed by the steps";
        });
    }
    static QStringList Items(const QComboBox* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }

    ScopedEnvironment environment_;
    QString k3b_;
    // Counts over both starts: 1 after the first sheet, 2 after the second. It proves that the
    // steps ran.
    int showings_ = 0;
};

TEST_F(CdWritingProgramsUserPathTest, TheProgramsAreListedByTheirDesktopNamesAndTheChoiceStays)
{
    ASSERT_TRUE(Start());
    OnCdTab([this](CFLPreferenceSheet& sheet, QComboBox* list) {
        EXPECT_EQ(Items(list), (QStringList{"Brasero Cd-maker", "K3b Schijfbrander"}));
        EXPECT_TRUE(sheet.WriteToCd()->findChild<QRadioButton*>(QStringLiteral("1330"))->isChecked());
        list->setFocus();
        // From the first entry, Brasero, one step down reaches K3b.
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentText(), QStringLiteral("K3b Schijfbrander"));
        QTest::mouseClick(sheet.findChild<OkCancelButtons*>()->Ok(), Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandPreferences));
    EXPECT_EQ(showings_, 1);
    EXPECT_TRUE(messages_.shown.empty());
    std::string stored;
    ASSERT_TRUE(GetCdWriteApplication(&stored));
    EXPECT_EQ(stored, k3b_.toStdString());

    Quit();
    ASSERT_TRUE(Start());
    OnCdTab([](CFLPreferenceSheet& sheet, QComboBox* list) {
        EXPECT_EQ(list->currentText(), QStringLiteral("K3b Schijfbrander"));
        // Leaving by reject() must keep the stored program as it was, which the last check
        // confirms.
        sheet.reject();
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandPreferences));
    EXPECT_EQ(showings_, 2);
    // Emptied so that the comparison below cannot pass on the text left from the first read.
    stored.clear();
    ASSERT_TRUE(GetCdWriteApplication(&stored));
    EXPECT_EQ(stored, k3b_.toStdString());
}

}  // namespace
}  // namespace apptest
