/*
 * Checks how the job and template save dialogs turn a typed name into a name, a path and a kind,
 * and which message a refusal brings. The dialogs run against a real folder tree, so checks for
 * existing jobs, places inside jobs and write access meet actual files. Most tests go through
 * Confirm, which moves the dialog to a folder, enters a name, accepts, and compares the recorded
 * messages. Dialogs are never executed modally; accept() is called directly and the result read
 * afterwards.
 */
#include "dialogs/CFLDlgSaveAsJob.h"
#include "dialogs/CFLDlgSaveAsTemplate.h"
#include "support/TempTree.h"
#include "support/UserServiceDoubles.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Means that no message is expected. The tables with a message column also read it as "the dialog
// is accepted"; an empty name is the exception, being refused silently.
constexpr int kNone = 0;

// Real folders: a stored job, a job folder in the wrong case, an existing
// job and template of the names tried, and a plain file.
class SaveAsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"X.JOB/X.JOF", "X.JOB/Sub/a.txt", "lower.job/lower.JOF", "Old.JOB/Old.JOF",
                                 "Set.STF/Set.TOF", "Existing.STF/Existing.TOF", "Plain.PTF"})
            tree_.File(file);
        // A place to save in where no name is taken yet.
        tree_.Folder("Empty");
    }
    std::string At(const std::string& relative) const { return tree_.At(relative); }

    // Types the name in `folder` and presses Save: whether the dialog ended
    // with OK, and the one message shown (kNone for none).
    bool Confirm(CFLDlgSaveAsJob& dialog, const std::string& folder, const QString& typed, int expectedMessage)
    {
        // The folder has to be set before the name, because the file dialog resolves a bare name
        // against the folder it shows.
        messages_.shown.clear();
        dialog.setDirectory(QString::fromStdString(At(folder)));
        dialog.selectFile(typed);
        dialog.accept();
        // The text after << is built only when the check fails, so front() is not called on an
        // empty list.
        if (expectedMessage == kNone)
            EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front().toStdString();
        else
            EXPECT_TRUE(messages_.shown.size() == 1 && messages_.Showed(expectedMessage)) << expectedMessage;
        // A QDialog starts out with the result Rejected, so an accept() that was refused reads as
        // false here.
        return dialog.result() == QDialog::Accepted;
    }

    // GoogleTest makes a new fixture object for each test, so folders one test adds or removes do
    // not reach the next.
    TempTree tree_;
    fltest::RecordedMessages messages_;
};

TEST_F(SaveAsDialogTest, TheNameGivesTheJobNameAndAnUpperCaseExtension)
{
    // Only the dialog's own extension is taken off, in any case, and put back in capitals:
    // "trip.job" gives the name "trip" and the folder "trip.JOB". Another ending stays part of the
    // name, so "Trip.xyz" becomes "Trip.xyz.JOB". The first two rows lead to the same folder and
    // both must pass, which requires that accepting creates nothing on disk.
    const struct {
        const char* typed;
        const char* name;
        const char* folder;
    } rows[] = {
        {"Trip", "Trip", "Trip.JOB"},
        {"Trip.JOB", "Trip", "Trip.JOB"},
        {"trip.job", "trip", "trip.JOB"},
        {"Trip.xyz", "Trip.xyz", "Trip.xyz.JOB"},
        {"Zoë", "Zoë", "Zoë.JOB"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        CFLDlgSaveAsJob dialog(At("Empty"), QString(), QString(), QString());
        EXPECT_TRUE(Confirm(dialog, "Empty", QString::fromUtf8(row.typed), kNone));
        EXPECT_EQ(dialog.GetJobName(), QString::fromUtf8(row.name));
        EXPECT_EQ(dialog.GetPathName(), At(std::string("Empty/") + row.folder));
    }
}

TEST_F(SaveAsDialogTest, LengthsAreCountedInCharacters)
{
    // Thirty-two characters but 63 bytes in UTF-8, since each é takes two. A limit counted in
    // bytes would refuse it.
    const QString accented32 = QString(31, u'é') + u'a';
    // The first row sits exactly on the limits of 32, 32 and 128 characters, and the next three
    // each exceed one of them by a single character. The last row breaks all three at once, so its
    // message shows which check runs first.
    const struct {
        QString name, customer, comment;
        int message;
    } rows[] = {
        {accented32, QString(32, u'k'), QString(128, u'ü'), kNone},
        {accented32 + u'a', QString(), QString(), 20001},
        {QStringLiteral("Trip"), QString(33, u'k'), QString(), 20003},
        {QStringLiteral("Trip"), QString(), QString(129, u'c'), 20004},
        // The comment is checked before the customer, the customer before the name.
        {accented32 + u'a', QString(33, u'k'), QString(129, u'c'), 20004},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        CFLDlgSaveAsJob dialog(At("Empty"), QString(), row.customer, row.comment);
        EXPECT_EQ(Confirm(dialog, "Empty", row.name, row.message), row.message == kNone);
        // The customer and comment given at construction must come back unchanged after a
        // successful save.
        if (row.message == kNone) {
            EXPECT_EQ(dialog.GetCustomerName(), row.customer);
            EXPECT_EQ(dialog.GetComment(), row.comment);
        }
    }
}

TEST_F(SaveAsDialogTest, RefusesBadNamesPlacesInsideJobsAndExistingJobs)
{
    // An empty folder means the root of the tree. "Old" becomes Old.JOB, which exists, while
    // "old.job" becomes old.JOB, a different name where the file system tells case apart. Being
    // anywhere below a job folder counts as being inside it, hence the X.JOB/Sub row.
    const struct {
        const char* folder;
        const char* typed;
        int message;
    } rows[] = {
        {"Empty", "Day:1", 20053},
        {"Empty", "What?", 20053},
        {"X.JOB", "New", 20060},
        {"X.JOB/Sub", "New", 20060},
        // The ending names a job folder in any case.
        {"lower.job", "New", 20060},
        {"", "Old", 20002},
        {"", "old.job", kNone},
        // A stored job chosen from its parent: it exists.
        {"", "X.JOB", 20002},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.folder) + " " + row.typed);
        CFLDlgSaveAsJob dialog(At("Empty"), QString(), QString(), QString());
        EXPECT_EQ(Confirm(dialog, row.folder, QString::fromUtf8(row.typed), row.message), row.message == kNone);
    }
}

TEST_F(SaveAsDialogTest, AnEmptyNameIsNoChoice)
{
    // Qt answers the folder shown for an empty name; it is not taken for one.
    for (const char* typed : {"", "  "}) {
        CFLDlgSaveAsJob dialog(At("Empty"), QString(), QString(), QString());
        EXPECT_FALSE(Confirm(dialog, "Empty", QString::fromUtf8(typed), kNone)) << typed;
        // The refusal leaves the path at the folder the dialog was opened on, with no extension
        // added.
        EXPECT_EQ(dialog.GetPathName(), At("Empty")) << typed;
    }
}

TEST_F(SaveAsDialogTest, AnUnwritableFolderIsRefusedBeforeAnyOtherCheck)
{
    // This comment is over 128 characters, and the name typed below is both too long and contains
    // a colon. The folder's message must still win over those.
    CFLDlgSaveAsJob dialog(At("Empty"), QString(), QString(), QString(200, u'c'));
    QString probed;
    // Replaces the write test, so an unwritable folder can be played without changing rights on
    // disk, and notes which folder was asked about.
    dialog.SetFolderProbe([&probed](const QString& folder) {
        probed = folder;
        return false;
    });
    EXPECT_FALSE(Confirm(dialog, "Empty", QString(40, u'n') + u':', 20060));
    EXPECT_EQ(probed.toStdString(), At("Empty"));
}

TEST_F(SaveAsDialogTest, TheRealProbeLeavesNothingBehind)
{
    CFLDlgSaveAsJob dialog(At("Empty"), QString(), QString(), QString());
    EXPECT_TRUE(dialog.CanWriteFolder());
    // Anything the write test creates to find out must be gone again afterwards.
    EXPECT_TRUE(fs::is_empty(At("Empty")));
    // The folder shown was removed behind the dialog's back.
    fs::create_directories(At("Gone"));
    // Set while the folder still exists and removed after that, so the dialog is left showing a
    // folder that is no longer there.
    dialog.setDirectory(QString::fromStdString(At("Gone")));
    fs::remove(At("Gone"));
    EXPECT_FALSE(dialog.CanWriteFolder());
}

TEST_F(SaveAsDialogTest, OpensInTheParentOfAStoredFolderOfItsKind)
{
    CFLDlgSaveAsJob job(At("Old.JOB"), QStringLiteral("Old"), QString(), QString());
    EXPECT_EQ(job.directory().absolutePath().toStdString(), tree_.Root());
    // Showing the parent does not change the path, which still names the stored job itself.
    EXPECT_EQ(job.GetPathName(), At("Old.JOB"));
    // A template folder is not the job dialog's kind, so it is entered like an ordinary folder.
    job.SetPathName(At("Set.STF"));
    EXPECT_EQ(job.directory().absolutePath().toStdString(), At("Set.STF"));

    // While the job dialog's part is built, its own test applies.
    CFLDlgSaveAsTemplate set(At("Set.STF"), QStringLiteral("Set"), QString(), QString(), 2);
    EXPECT_EQ(set.directory().absolutePath().toStdString(), At("Set.STF"));
    // Once construction is over the template dialog's own test answers, so a .STF folder now leads
    // to its parent. In C++ a virtual call made in a base constructor does not reach the derived
    // class.
    set.SetPathName(At("Existing.STF"));
    EXPECT_EQ(set.directory().absolutePath().toStdString(), tree_.Root());
}

TEST_F(SaveAsDialogTest, QtsFileTypeRowIsFoundAndHidden)
{
    CFLDlgSaveAsTemplate dialog(At("Empty"), QString(), QString(), QString(), 2);
    // Looks the parts up by the object names Qt gives them inside its file dialog; a Qt that named
    // them otherwise would fail the assertion below.
    const auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    ASSERT_TRUE(combo && label);
    // isHidden() is about an explicit hide. The dialog is not shown here, so isVisible() would be
    // false for any child and prove nothing.
    EXPECT_TRUE(combo->isHidden());
    EXPECT_TRUE(label->isHidden());
}

TEST_F(SaveAsDialogTest, TheTemplateModeChoosesTheRadioAtOpening)
{
    // Mode 2 ticks the first radio; any other value tried, 0 included, ticks the second.
    for (const int mode : {2, 3, 0}) {
        CFLDlgSaveAsTemplate dialog(At("Empty"), QString(), QString(), QString(), mode);
        const QList<QRadioButton*> radios = dialog.findChildren<QRadioButton*>();
        // Has to stop the test, since the radios are indexed next.
        ASSERT_EQ(radios.size(), 2);
        EXPECT_EQ(radios[0]->isChecked(), mode == 2) << mode;
        EXPECT_EQ(radios[1]->isChecked(), mode != 2) << mode;
    }
}

TEST_F(SaveAsDialogTest, TemplateNamesPathsAndRefusals)
{
    // Mode 2 saves as .STF and mode 3 as .PTF. The ending of the other kind is kept as part of the
    // name, so "Card.PTF" in mode 2 gives "Card.PTF.STF". An existing template and a place inside
    // a template or job share message 20015. The last name has 33 characters, one too many.
    // Refused rows have no name or path, and these are read only after a save that passed.
    const struct {
        int mode;
        const char* folder;
        const char* typed;
        int message;
        const char* name;
        const char* path;
    } rows[] = {
        {3, "Empty", "Card", kNone, "Card", "Empty/Card.PTF"},
        {3, "Empty", "Card.PTF", kNone, "Card", "Empty/Card.PTF"},
        {3, "Empty", "card.ptf", kNone, "card", "Empty/card.PTF"},
        {2, "Empty", "Card", kNone, "Card", "Empty/Card.STF"},
        {2, "Empty", "Card.PTF", kNone, "Card.PTF", "Empty/Card.PTF.STF"},
        {2, "", "Existing", 20015, nullptr, nullptr},
        {3, "", "Plain", 20015, nullptr, nullptr},
        {3, "Set.STF", "Card", 20015, nullptr, nullptr},
        {3, "X.JOB", "Card", 20015, nullptr, nullptr},
        {2, "Empty", "Kaart-met-een-veel-te-lange-naam!", 20016, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.folder) + " " + row.typed);
        CFLDlgSaveAsTemplate dialog(At("Empty"), QString(), QString(), QString(), row.mode);
        EXPECT_EQ(Confirm(dialog, row.folder, QString::fromUtf8(row.typed), row.message), row.message == kNone);
        EXPECT_EQ(dialog.GetConvertMode(), row.mode);
        if (row.message == kNone) {
            EXPECT_EQ(dialog.GetJobName(), QString::fromUtf8(row.name));
            EXPECT_EQ(dialog.GetPathName(), At(row.path));
        }
    }
}

// The mode given at opening is just a starting choice: after the second radio is ticked, both the
// reported mode and the extension follow it.
TEST_F(SaveAsDialogTest, TheCheckedRadioDecidesTheKindAtSave)
{
    CFLDlgSaveAsTemplate dialog(At("Empty"), QString(), QString(), QString(), 2);
    dialog.findChildren<QRadioButton*>()[1]->setChecked(true);
    EXPECT_TRUE(Confirm(dialog, "Empty", QStringLiteral("Card"), kNone));
    EXPECT_EQ(dialog.GetConvertMode(), 3);
    EXPECT_EQ(dialog.GetPathName(), At("Empty/Card.PTF"));
}

}  // namespace
