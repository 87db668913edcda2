/*
 * Tests the general preference page: the rules for the work folder, the restart notice, the three
 * radio choices and the browse button. The tests write settings, call Load, act on controls found
 * by their numeric ids, and then go through Validate and Store in that order, as ApplyFolder does.
 * The outcome is read back from the settings, the edit's text and the recorded messages.
 * CheckWorkFolder is also called directly, with a table of paths.
 */
#include "PreferenceFixture.h"

#include "common/Preferences.h"
#include "common/WorkFolders.h"
#include "dialogs/preferences/CFLPgPreferenceGeneral.h"

#include <QFileInfo>

namespace {

// Ids of message strings. CheckWorkFolder returns the same numbers as its verdict, with 0 for an
// accepted folder.
constexpr int kMsgNoPath = 20075;
constexpr int kMsgPathTooLong = 20046;
constexpr int kMsgRemovable = 20065;
constexpr int kMsgRootOrSystem = 20057;
constexpr int kMsgInvalidPath = 20076;
constexpr int kMsgNoRights = 20062;
constexpr int kMsgAtNextStart = 20082;

class PreferenceGeneralPageTest : public PreferenceFixture {
protected:
    QLineEdit* FolderEdit() { return Control<QLineEdit>(page_, 1171); }
    // Reads the stored value itself. GetWorkFolder would not do, since it goes on giving the
    // running folder after a new one is stored.
    std::string StoredFolder()
    {
        std::string stored;
        ReadUserString(RegKeyPath("PrefGeneral"), "WORK_FOLDER", &stored);
        return stored;
    }
    // The user types the folder and applies; true when the page accepted.
    bool ApplyFolder(const std::string& folder)
    {
        // Typed as key presses, so the edit's own length limit applies as it does for a user.
        TypeInto(FolderEdit(), QString::fromStdString(folder));
        if (!page_.Validate())
            return false;
        page_.Store();
        return true;
    }

    // Constructed with the fixture, before SetUp runs. A test therefore writes its settings first
    // and calls Load to bring them into the controls.
    CFLPgPreferenceGeneral page_;
};

TEST_F(PreferenceGeneralPageTest, TheWorkFolderRules)
{
    const std::string base = Folder();
    // The accepted rows need the base well below the limit, whatever folder
    // the run started in.
    ASSERT_LT(base.size(), 100u) << base;
    // A plain file used as a parent in the last row, where no folder can be made beneath it.
    ASSERT_TRUE(QFile(QString::fromStdString(Folder("a file"))).open(QIODevice::WriteOnly));
    // 128 characters of which most take two bytes: the limit counts
    // characters.
    std::string accented = base + "/";
    // With a base of 30 characters this adds 97 letters after the slash: 128 characters, but 225
    // bytes.
    while (QString::fromStdString(accented).size() < 128)
        accented += "é";
    // `checked` is what the call leaves in its argument. Trailing slashes go even when the folder
    // is refused, as "/etc/" becomes "/etc", and "///" shrinks to the root's single slash.
    const struct {
        std::string typed;
        int message;  // 0: accepted
        std::string checked;
    } rows[] = {
        {base + "/Work/new//", 0, base + "/Work/new"},
        {base + "/Made/with/its/parents", 0, base + "/Made/with/its/parents"},
        {accented, 0, accented},
        {"", kMsgNoPath, ""},
        {accented + "x", kMsgPathTooLong, accented + "x"},
        {"///", kMsgRootOrSystem, "/"},
        {"/usr/share/folimo work", kMsgRootOrSystem, "/usr/share/folimo work"},
        {"/etc/", kMsgRootOrSystem, "/etc"},
        {"relative/work", kMsgInvalidPath, "relative/work"},
        {base + "/a*b", kMsgInvalidPath, base + "/a*b"},
        {base + "/a file/work", kMsgNoRights, base + "/a file/work"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        std::string folder = row.typed;
        EXPECT_EQ(CFLPgPreferenceGeneral::CheckWorkFolder(&folder), row.message);
        EXPECT_EQ(folder, row.checked);
        // Checking an accepted folder also creates it, missing parents included.
        if (row.message == 0) {
            EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir()) << "made";
        }
    }
}

TEST_F(PreferenceGeneralPageTest, ARefusedFolderIsSelectedAndNothingIsStored)
{
    for (const std::string& typed : {std::string(), std::string("relative/work"), Folder("a*b")}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(SetWorkFolder("/kept"));
        ASSERT_TRUE(SetDisplaySplash(1));
        page_.Load();
        messages_.shown.clear();
        // A valid change on the same page, which must not be stored while the folder is refused.
        Control<QRadioButton>(page_, 1275)->click();
        EXPECT_FALSE(ApplyFolder(typed));
        EXPECT_EQ(messages_.shown.size(), 1u);
        // The whole text is selected, ready to be typed over. For the empty row both sides are
        // empty.
        EXPECT_EQ(FolderEdit()->selectedText(), FolderEdit()->text());
        EXPECT_EQ(StoredFolder(), "/kept");
        EXPECT_EQ(GetDisplaySplash(), 1) << "the choices wait for the folder";
    }
}

TEST_F(PreferenceGeneralPageTest, AnAcceptedFolderIsStoredWithoutItsTrailingSlashes)
{
    ASSERT_TRUE(SetWorkFolder("/kept"));
    page_.Load();
    ASSERT_TRUE(ApplyFolder(Folder("New work") + "///"));
    EXPECT_EQ(StoredFolder(), Folder("New work"));
    // The page puts the cleaned path back into the edit, so what is shown matches what is stored.
    EXPECT_EQ(FolderEdit()->text().toStdString(), Folder("New work"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Folder("New work"))).isDir());
}

TEST_F(PreferenceGeneralPageTest, TheFolderEditCountsCharactersNotUtf16Units)
{
    // 128 characters, each outside the basic plane (two UTF-16 units), in
    // folders short enough for the file system, all inside the test's own.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    QString folder = QString::fromStdString(Folder()) + u'/';
    // A slash goes in whenever the count reaches a multiple of 20, so a name holds at most 20
    // clefs, or 80 bytes. The last slash lands at 121 at the latest, so the path ends in a clef
    // and has no trailing slash to lose.
    while (folder.toUcs4().size() < 128)
        folder += (folder.toUcs4().size() % 20 == 0 && !folder.endsWith(u'/') ? QStringLiteral("/") : clef);
    ASSERT_EQ(folder.toUcs4().size(), 128);
    ASSERT_TRUE(SetWorkFolder(folder.toStdString()));

    page_.Load();
    // A limit of 128 UTF-16 units would cut this text, as each clef takes two.
    EXPECT_EQ(FolderEdit()->text(), folder) << "shown whole";
    ASSERT_TRUE(page_.Validate());
    page_.Store();
    EXPECT_EQ(StoredFolder(), folder.toStdString()) << "stored as it was";

    FolderEdit()->end(false);
    FolderEdit()->insert(QStringLiteral("x"));
    EXPECT_EQ(FolderEdit()->text(), folder) << "a 129th character is refused";
    // One backspace removes a whole clef, both units of it, which leaves 127 characters and room
    // for the x.
    FolderEdit()->backspace();
    FolderEdit()->insert(QStringLiteral("x"));
    EXPECT_EQ(FolderEdit()->text().toUcs4().size(), 128);
}

TEST_F(PreferenceGeneralPageTest, AFolderInMemoryIsRefusedAsRemovable)
{
    // On Linux this folder is held in memory; a system without it cannot run the test.
    if (!QFileInfo(QStringLiteral("/dev/shm")).isDir())
        GTEST_SKIP() << "no /dev/shm";
    page_.Load();
    EXPECT_FALSE(ApplyFolder("/dev/shm/folimo"));
    EXPECT_TRUE(ShowedOnly(kMsgRemovable));
}

TEST_F(PreferenceGeneralPageTest, TheRestartNoticeIsShownOncePerShowingAndTheRunningWorkFolderStays)
{
    ASSERT_TRUE(SetWorkFolder(Folder("first")));
    std::string running;
    ASSERT_TRUE(GetWorkFolder(&running));

    page_.Load();
    // Applying the folder that was loaded changes nothing, so no notice is due. Of the two real
    // changes that follow, only the first may show it.
    ASSERT_TRUE(ApplyFolder(Folder("first")));
    EXPECT_TRUE(messages_.shown.empty()) << "the loaded folder again";
    ASSERT_TRUE(ApplyFolder(Folder("second")));
    ASSERT_TRUE(ApplyFolder(Folder("third")));
    EXPECT_TRUE(ShowedOnly(kMsgAtNextStart));
    EXPECT_EQ(StoredFolder(), Folder("third"));

    std::string now;
    ASSERT_TRUE(GetWorkFolder(&now));
    EXPECT_EQ(now, running);

    messages_.shown.clear();
    // Load starts a new showing and makes the notice due again.
    page_.Load();
    ASSERT_TRUE(ApplyFolder(Folder("fourth")));
    EXPECT_TRUE(ShowedOnly(kMsgAtNextStart)) << "a new showing";
}

TEST_F(PreferenceGeneralPageTest, TheThreeChoicesLoadAndStore)
{
    ASSERT_TRUE(SetWorkFolder(Folder()));
    ASSERT_TRUE(SetDisplaySplash(1));
    ASSERT_TRUE(SetAutoRotate(0));
    ASSERT_TRUE(SetDisplayEmptyGroupMessage(1));
    page_.Load();
    EXPECT_TRUE(Control<QRadioButton>(page_, 1274)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(page_, 1277)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(page_, 1176)->isChecked());
    // Filling the controls from the settings must not count as a change by the user.
    EXPECT_FALSE(page_.IsModified());

    Control<QRadioButton>(page_, 1275)->click();
    Control<QRadioButton>(page_, 1276)->click();
    Control<QRadioButton>(page_, 1279)->click();
    EXPECT_TRUE(page_.IsModified());
    ASSERT_TRUE(page_.Validate());
    page_.Store();
    EXPECT_EQ(GetDisplaySplash(), 0);
    EXPECT_EQ(GetAutoRotate(), 1);
    EXPECT_EQ(GetDisplayEmptyGroupMessage(), 0);
}

TEST_F(PreferenceGeneralPageTest, BrowseTakesTheChosenFolderAndACancelKeepsTheText)
{
    ASSERT_TRUE(SetWorkFolder(Folder("old")));
    page_.Load();
    std::string offered;
    std::string answer = Folder("Picked");
    // The lambda holds `answer` by reference, so changing the variable changes what the next
    // browse returns.
    page_.SetFolderChooser([&](QWidget*, const std::string& initial) {
        offered = initial;
        return answer;
    });
    page_.OnBrowse();
    EXPECT_EQ(offered, Folder("old"));
    EXPECT_EQ(FolderEdit()->text().toStdString(), Folder("Picked"));
    EXPECT_TRUE(page_.IsModified());

    // An empty answer is how the chooser reports a cancel.
    answer.clear();
    page_.OnBrowse();
    EXPECT_EQ(FolderEdit()->text().toStdString(), Folder("Picked"));
}

}  // namespace
