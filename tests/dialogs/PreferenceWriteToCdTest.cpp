/*
 * Tests the preferences page that chooses a disc-burning program, either one detected on the
 * search path or another one picked by browsing. A test first puts programs into its own bin
 * folder and stored values into the user's settings, then calls Load, works the radio buttons,
 * list or browse button, and ends with Apply. The outcome is read back from the settings key, from
 * the labels and from the recorded messages. Programs and settings have to be in place before
 * Load, since the page's controls are checked against them right after it.
 */
#include "PreferenceFixture.h"

#include "common/Preferences.h"
#include "dialogs/preferences/CFLPgPreferenceWriteToCD.h"

#include <QComboBox>
#include <QLabel>

namespace {

// The refusals Apply can meet here: no program given, a path that is no usable program, a path
// that is too long, and a file that is not there.
constexpr int kMsgNoPath = 20075;
constexpr int kMsgInvalidPath = 20076;
constexpr int kMsgPathTooLong = 20005;
constexpr int kMsgPathMissing = 20010;

// Read directly by the tests, so they check what was written and not what the page would show for
// it.
constexpr char kCdKey[] = "SOFTWARE\\Orbeck\\Orbeck Folimo\\PrefCdWrite";

// The page with the search path on a folder of the test's own, where the
// test installs disc-burning programs.
class PreferenceWriteToCdTest : public PreferenceFixture {
protected:
    // PATH is narrowed to the test's bin folder, so burning programs installed on the machine
    // running the tests cannot turn up in the list. The old value has to be saved before it is
    // replaced.
    void SetUp() override
    {
        PreferenceFixture::SetUp();
        savedPath_ = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString(Folder("bin")));
        QDir().mkpath(QString::fromStdString(Folder("bin")));
    }
    // PATH belongs to the whole process; left as it was, later tests would search this test's
    // folder.
    void TearDown() override
    {
        qputenv("PATH", savedPath_);
        PreferenceFixture::TearDown();
    }

    QComboBox* List() { return Control<QComboBox>(page_, 1176); }
    QRadioButton* Registered() { return Control<QRadioButton>(page_, 1330); }
    QRadioButton* Others() { return Control<QRadioButton>(page_, 1331); }
    // Does what OK does: Store runs only after Validate has accepted the page. A false result
    // therefore also means that nothing was stored by this call.
    bool Apply()
    {
        if (!page_.Validate())
            return false;
        page_.Store();
        return true;
    }
    // The result of the read is dropped, so where a test must know whether a value is there at all
    // it uses UserDword and its flag.
    static std::string Stored(const char* name)
    {
        std::string value;
        ReadRegString(platform::RegHive::User, kCdKey, name, &value);
        return value;
    }

    // Constructed before SetUp changes PATH, so the tests count on detection taking place in Load.
    CFLPgPreferenceWriteToCD page_;

private:
    QByteArray savedPath_;
};

// USED is not set here, yet the other program comes up checked, because an empty list leaves
// nothing else to choose. Label 1050 shows the bare file name and label 1333 the full path; the
// space in the name must survive in both.
TEST_F(PreferenceWriteToCdTest, WithNothingDetectedAnOtherProgramIsStoredAsUsed)
{
    const std::string program = MakeProgram("programs/burn disc");
    ASSERT_TRUE(SetCdWriteOthers(program));
    page_.Load();
    EXPECT_EQ(List()->count(), 0);
    EXPECT_TRUE(Others()->isChecked());
    EXPECT_FALSE(Registered()->isEnabled());
    EXPECT_FALSE(List()->isEnabled());
    EXPECT_EQ(Control<QLabel>(page_, 1050)->text(), QStringLiteral("burn disc"));
    EXPECT_EQ(Control<QLabel>(page_, 1333)->text().toStdString(), program);

    const std::string chosen = MakeProgram("programs/write cd");
    // The chooser stands in for the file dialog and must be set before OnBrowse. It holds the path
    // by reference, so the string has to outlive the page's use of it.
    page_.SetProgramChooser([&chosen](QWidget*) { return QString::fromStdString(chosen); });
    page_.OnBrowse();
    ASSERT_TRUE(Apply());
    EXPECT_EQ(Stored("OTHERS"), chosen);
    // Starts as the opposite of what is expected, so a flag that is never written fails the test.
    bool exists = false;
    EXPECT_EQ(UserDword(kCdKey, "USED", &exists), 1u);
    EXPECT_TRUE(exists);
}

// An empty page is no error: Apply succeeds without a message, and USED must stay absent rather
// than be written as 0 or 1.
TEST_F(PreferenceWriteToCdTest, WithNothingDetectedAndNothingGivenNothingIsStored)
{
    page_.Load();
    EXPECT_TRUE(Apply());
    bool exists = true;
    UserDword(kCdKey, "USED", &exists);
    EXPECT_FALSE(exists);
    EXPECT_TRUE(messages_.shown.empty());
}

// The stored program is deleted before the page loads, so its path is well formed but leads
// nowhere. The rounds differ in how the page gets modified, as an unmodified page would not be
// refused.
TEST_F(PreferenceWriteToCdTest, ADeletedOtherProgramIsRefused)
{
    MakeProgram("bin/brasero");
    const std::string program = MakeProgram("programs/burner");
    ASSERT_TRUE(SetCdWriteOthers(program));
    ASSERT_TRUE(SetCdWriteUsed(1));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(program)));
    // The user changes the page: with a program detected by choosing the
    // other program again, with none by browsing to a file deleted before OK.
    page_.SetProgramChooser([&program](QWidget*) { return QString::fromStdString(program); });
    for (bool detected : {true, false}) {
        SCOPED_TRACE(detected ? "a program detected" : "none detected");
        // Leaves bin empty for the second round; the page is the same object, so Load has to
        // detect afresh.
        if (!detected)
            QFile::remove(QString::fromStdString(Folder("bin/brasero")));
        messages_.shown.clear();
        page_.Load();
        EXPECT_TRUE(Others()->isChecked());
        if (detected) {
            // The other program is already checked after Load, so clicking it alone would change
            // nothing. Going by way of the detected one makes it a real change.
            Registered()->click();
            Others()->click();
        } else {
            // With nothing detected the first radio button is disabled, so browsing is the way
            // left to modify the page, even when it yields the same path.
            page_.OnBrowse();
        }
        ASSERT_TRUE(page_.IsModified());
        EXPECT_FALSE(Apply());
        EXPECT_TRUE(ShowedOnly(kMsgPathMissing));
    }
}

// The sheet's own test drives the same with nothing detected.
TEST_F(PreferenceWriteToCdTest, AnUnmodifiedPageNeitherRefusesNorStores)
{
    MakeProgram("bin/k3b");
    const std::string program = MakeProgram("programs/burner");
    ASSERT_TRUE(SetCdWriteOthers(program));
    // Matches no detected program, so the list shows K3b instead. That selection is made by Load
    // and not by the user, and must not be written back.
    ASSERT_TRUE(SetCdWriteApplication("/opt/gone"));
    ASSERT_TRUE(SetCdWriteUsed(1));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(program)));
    page_.Load();
    EXPECT_EQ(List()->currentText(), QStringLiteral("K3b"));
    EXPECT_TRUE(Apply());
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(Stored("APPLICATION"), "/opt/gone") << "not the entry shown in its place";
    EXPECT_EQ(Stored("OTHERS"), program);
    EXPECT_EQ(UserDword(kCdKey, "USED"), 1u);
}

TEST_F(PreferenceWriteToCdTest, AListEntryIsStoredAsTheApplicationAndNotUsed)
{
    const std::string brasero = MakeProgram("bin/brasero");
    const std::string xfburn = MakeProgram("bin/xfburn");
    ASSERT_TRUE(SetCdWriteApplication(xfburn));
    // This file does not exist, yet Apply succeeds below: the other program is not checked while a
    // detected one is chosen.
    ASSERT_TRUE(SetCdWriteOthers("/gone/burner"));
    ASSERT_TRUE(SetCdWriteUsed(1));
    page_.Load();
    ASSERT_EQ(List()->count(), 2);
    EXPECT_EQ(List()->currentText(), QStringLiteral("Xfburn")) << "the stored program";
    EXPECT_EQ(Control<QLabel>(page_, 1332)->text().toStdString(), xfburn);
    EXPECT_TRUE(Others()->isChecked());

    // Moves the choice from USED 1 to USED 0; index 0 is then Brasero, as the list holds it ahead
    // of Xfburn.
    Registered()->click();
    List()->setCurrentIndex(0);
    EXPECT_EQ(Control<QLabel>(page_, 1332)->text().toStdString(), brasero);
    EXPECT_TRUE(page_.IsModified());
    ASSERT_TRUE(Apply());
    EXPECT_EQ(Stored("APPLICATION"), brasero);
    EXPECT_EQ(Stored("OTHERS"), "/gone/burner") << "kept as it was";
    EXPECT_EQ(UserDword(kCdKey, "USED"), 0u);
}

// The stored path fits neither entry, so the first of the two is selected. With programs detected
// and no USED value, the detected choice is the default.
TEST_F(PreferenceWriteToCdTest, AnUnknownStoredProgramSelectsTheFirstEntry)
{
    MakeProgram("bin/k3b");
    MakeProgram("bin/xfburn");
    ASSERT_TRUE(SetCdWriteApplication("/opt/burner"));
    page_.Load();
    EXPECT_EQ(List()->currentText(), QStringLiteral("K3b"));
    EXPECT_TRUE(Registered()->isChecked());
}

TEST_F(PreferenceWriteToCdTest, TheBrowsedProgramIsChecked)
{
    MakeProgram("bin/k3b");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Folder("a folder"))));
    const std::string longName = Folder() + "/" + std::string(200, 'p');
    // Message 0 marks a path that is accepted. A bare name counts as invalid, a full path to
    // nothing as missing. The long path does not exist either but must be reported as too long, so
    // length is judged before existence.
    const struct {
        std::string chosen;
        int message;
    } rows[] = {
        {MakeProgram("programs/burner"), 0},
        {MakeProgram("programs/notes.txt", false), kMsgInvalidPath},
        {Folder("a folder"), kMsgInvalidPath},
        {"burner", kMsgInvalidPath},
        {Folder("programs/missing"), kMsgPathMissing},
        {longName, kMsgPathTooLong},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chosen);
        // The accepted row stores its path, so each round clears it; otherwise the refused rows
        // would find that path instead of an empty string.
        ASSERT_TRUE(SetCdWriteOthers(""));
        page_.Load();
        messages_.shown.clear();
        Others()->click();
        page_.SetProgramChooser([&row](QWidget*) { return QString::fromStdString(row.chosen); });
        page_.OnBrowse();
        // Browsing shows even an unusable path; the refusal waits for Apply.
        EXPECT_EQ(Control<QLabel>(page_, 1333)->text().toStdString(), row.chosen);
        EXPECT_EQ(Apply(), row.message == 0);
        if (row.message == 0) {
            EXPECT_EQ(Stored("OTHERS"), row.chosen);
            EXPECT_EQ(UserDword(kCdKey, "USED"), 1u);
        } else {
            EXPECT_TRUE(ShowedOnly(row.message));
            EXPECT_EQ(Stored("OTHERS"), "");
        }
    }

    // With a program detected, choosing "Overige" without a program asks
    // for one.
    ASSERT_TRUE(SetCdWriteOthers(""));
    // The accepted row left USED at 1. With 0 the page opens on the detected program, so the click
    // below is a real change.
    ASSERT_TRUE(SetCdWriteUsed(0));
    page_.Load();
    messages_.shown.clear();
    Others()->click();
    EXPECT_FALSE(Apply());
    EXPECT_TRUE(ShowedOnly(kMsgNoPath));
}

}  // namespace
