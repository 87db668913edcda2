/*
 * Checks the dialogs that edit the name and comment of a job or a template: when OK can be
 * pressed, what it refuses and what it hands back. A temporary folder with two stored jobs and one
 * stored template is what typed names are compared with. Open fills a dialog and finds its
 * controls by their visible texts; the rest of a test works through the pointers it leaves in the
 * fixture, so it must run before Type or any use of those controls. Refusals are recognised by the
 * numbers of the recorded messages.
 */
#include "widgets/CFLDlgChangeJobInfo.h"
#include "widgets/CFLDlgChangeTemplateInfo.h"
#include "support/UserServiceDoubles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The control a label names.
template <class Control>
Control* Labelled(const QDialog& dialog, const char* text)
{
    // The text must match with its ampersand. The result is null when no label matches or when its
    // buddy is of another class, and Open turns that into a failure.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == QString::fromUtf8(text))
            return qobject_cast<Control*>(label->buddy());
    return nullptr;
}

QPushButton* Ok(const QDialog& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK"))
            return button;
    return nullptr;
}

class ChangeInfoDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = dir_.path().toStdString();
        // Stored items are directories, and the extension tells jobs from templates: Card is taken
        // for templates only.
        for (const char* stored : {"Trip.JOB", "Other.JOB", "Card.STF"})
            fs::create_directories(folder_ + "/" + stored);
    }
    template <class Dialog>
    void Open(Dialog& dialog, const char* name)
    {
        dialog.SetFolder(folder_);
        dialog.SetName(QString::fromUtf8(name));
        nameEdit_ = Labelled<QLineEdit>(dialog, "&Naam:");
        commentEdit_ = Labelled<QPlainTextEdit>(dialog, "&Opmerking:");
        ok_ = Ok(dialog);
        ASSERT_TRUE(nameEdit_ && commentEdit_ && ok_);
    }
    void Type(const char* name)
    {
        // With everything selected, the first key replaces the old name, and each key reaches the
        // field as a user's would. An empty name would type nothing and leave the old text
        // standing.
        nameEdit_->selectAll();
        QTest::keyClicks(nameEdit_, QString::fromUtf8(name));
    }

    QTemporaryDir dir_;
    std::string folder_;
    fltest::RecordedMessages messages_;
    // These point into the dialog opened last and are good only while it lives; opening another
    // one replaces them.
    QLineEdit* nameEdit_ = nullptr;
    QPlainTextEdit* commentEdit_ = nullptr;
    QPushButton* ok_ = nullptr;
};

TEST_F(ChangeInfoDialogTest, TheJobNameMayBeItsOwnOrThatOfNoOtherJob)
{
    // TRIP is the job's own name in other letter case, so the stored Trip.JOB does not stand in
    // its way.
    const struct {
        bool newJobMode;
        const char* typed;
        bool ok;
    } rows[] = {
        {false, "TRIP", true},
        {false, "Other", false},
        {false, "Fresh", true},
        // The new-job dialog asks about overwriting itself.
        {true, "Other", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        CFLDlgChangeJobInfo dialog(51100);
        dialog.SetNewJobMode(row.newJobMode);
        Open(dialog, "Trip");
        Type(row.typed);
        EXPECT_EQ(ok_->isEnabled(), row.ok);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Taakinfo wijzigen"));
    }
}

TEST_F(ChangeInfoDialogTest, ANameThatCannotBeJoinedKeepsTheState)
{
    CFLDlgChangeJobInfo dialog(0);
    Open(dialog, "Trip");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Taakinformatie"));
    Type("Other");
    ASSERT_FALSE(ok_->isEnabled());
    // An empty name does not switch OK either way; the button stays as the name before it left it.
    // Here that was Other, which is taken, so it remains off.
    nameEdit_->clear();
    EXPECT_FALSE(ok_->isEnabled());
}

TEST_F(ChangeInfoDialogTest, TheTemplateNameMustBeFreeEvenItsOwn)
{
    CFLDlgChangeTemplateInfo dialog(51101);
    Open(dialog, "Card");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sjablooninfo wijzigen"));
    // OK starts enabled although Card.STF exists. Typing the very same name then disables it,
    // where a job would accept its own.
    EXPECT_TRUE(ok_->isEnabled());
    Type("Card");
    EXPECT_FALSE(ok_->isEnabled());
    Type("Card2");
    EXPECT_TRUE(ok_->isEnabled());
}

TEST_F(ChangeInfoDialogTest, OkRefusesEmptyAndInvalidNamesAndLongComments)
{
    // The last row breaks two rules and expects only 20004, so the comment's length is checked
    // before the name. At 129 characters a comment is one too long.
    const struct {
        const char* name;
        int commentLength;
        int message;
    } rows[] = {
        {"", 0, 20078},
        {"Day:1", 0, 20053},
        {"What?", 0, 20053},
        {"Trip", 129, 20004},
        {"", 129, 20004},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The record belongs to the fixture and would otherwise carry the previous row's message
        // into this one.
        messages_.shown.clear();
        CFLDlgChangeJobInfo dialog(0);
        dialog.SetNewJobMode(true);
        Open(dialog, "Trip");
        nameEdit_->setText(QString::fromUtf8(row.name));
        commentEdit_->setPlainText(QString(row.commentLength, u'c'));
        // A click on a disabled button does nothing, so the message expected below also shows that
        // OK was enabled.
        ok_->click();
        // Rejected is also the result a dialog starts with; here it means that OK did not accept.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(messages_.shown.size() == 1 && messages_.Showed(row.message));
    }
}

TEST_F(ChangeInfoDialogTest, OkHandsBackTheTexts)
{
    CFLDlgChangeJobInfo dialog(0);
    Open(dialog, "Trip");
    dialog.SetCustomerName(QStringLiteral("Familie Janssen"));
    dialog.SetComment(QStringLiteral("Zomer"));
    Type("Zeeland");
    // The longest comment allowed. Each é takes two bytes in UTF-8, so a limit counted in bytes
    // would refuse this text.
    commentEdit_->setPlainText(QString(128, u'é'));
    ok_->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(dialog.GetName(), QStringLiteral("Zeeland"));
    EXPECT_EQ(dialog.GetCustomerName(), QStringLiteral("Familie Janssen"));
    EXPECT_EQ(dialog.GetComment(), QString(128, u'é'));
}

// A name the program gave that is longer than a typed one may be (a kept
// album's) opens whole and is handed back whole; typing still stops at the
// limit of either.
TEST_F(ChangeInfoDialogTest, ALongerNameOpensWholeAndOkKeepsIt)
{
    // 39 characters, where typing stops at 32.
    const QString kept = QStringLiteral("Vlieger (bewaard, onderbroken opslag) 2");
    fs::create_directories(folder_ + "/" + kept.toStdString() + ".JOB");
    CFLDlgChangeJobInfo dialog(0);
    Open(dialog, kept.toUtf8().constData());
    EXPECT_EQ(nameEdit_->text(), kept);
    EXPECT_TRUE(ok_->isEnabled());
    ok_->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetName(), kept);

    CFLDlgChangeJobInfo shorter(0);
    Open(shorter, "Trip");
    Type("Een naam die langer is dan tweeendertig tekens");
    EXPECT_EQ(nameEdit_->text().size(), 32);
}

TEST_F(ChangeInfoDialogTest, EnterInTheCommentIsANewLineForJobsAndOkForTemplates)
{
    CFLDlgChangeJobInfo job(0);
    Open(job, "Trip");
    commentEdit_->setPlainText(QStringLiteral("a"));
    // Setting the text leaves the cursor at the start, and the new line would then come before the
    // a.
    commentEdit_->moveCursor(QTextCursor::End);
    QTest::keyClick(commentEdit_, Qt::Key_Return);
    QTest::keyClicks(commentEdit_, QStringLiteral("b"));
    EXPECT_EQ(job.result(), QDialog::Rejected);
    EXPECT_EQ(commentEdit_->toPlainText(), QStringLiteral("a\nb"));

    CFLDlgChangeTemplateInfo set(0);
    // From here commentEdit_ is the template dialog's field. No New.STF is stored, so nothing
    // keeps OK from accepting the name.
    Open(set, "New");
    QTest::keyClick(commentEdit_, Qt::Key_Return);
    EXPECT_EQ(set.result(), QDialog::Accepted);
    EXPECT_EQ(set.GetName(), QStringLiteral("New"));
}

}  // namespace
