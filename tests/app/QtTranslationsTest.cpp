/*
 * Starts the program and reads the button texts of Qt's own dialogs, which must be Dutch while it
 * runs and English before and after. The tests take the texts from real widgets, a message box and
 * a file dialog, and compare them without their mnemonic ampersands.
 */
#include "AppFixture.h"

#include "app/shell/MessageBoxUserQuestions.h"
#include "app/shell/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace apptest {
namespace {

using QtTranslationsTest = AppFixture;

// The program's message-box questions, asked directly.
struct AskedQuestions : MessageBoxUserQuestions {
    using MessageBoxUserQuestions::Ask;
};

// The list follows the button box's own order, which depends on the platform, so callers sort it
// or look for single texts.
QStringList ButtonTexts(const QDialogButtonBox& box)
{
    QStringList texts;
    for (const QAbstractButton* button : box.buttons())
        texts << button->text().remove(u'&');
    return texts;
}

// The save question the user gets when closing a changed job.
TEST_F(QtTranslationsTest, TheSaveQuestionsButtonsReadJaNeeAnnuleren)
{
    ASSERT_TRUE(Start());
    QStringList texts;
    // Ask blocks in the box's own event loop, so the reading and the click are queued beforehand
    // and run once that loop turns.
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (const auto* buttons = box->findChild<QDialogButtonBox*>())
            texts = ButtonTexts(*buttons);
        // Ends the modal loop; without a click Ask would not return.
        box->button(QMessageBox::Cancel)->click();
    });
    AskedQuestions questions;
    EXPECT_EQ(questions.Ask(0, QStringLiteral("Wijzigingen opslaan?"), UserQuestions::Buttons::YesNoCancel),
              UserQuestions::kCancel);
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Annuleren"), QStringLiteral("Ja"), QStringLiteral("Nee")}));
}

TEST_F(QtTranslationsTest, AFileDialogsButtonsAreDutch)
{
    ASSERT_TRUE(Start());
    QFileDialog dialog(Frame());
    // Only Qt's own dialog has a QDialogButtonBox child to find; a native one would leave the
    // pointer null.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    const QStringList texts = ButtonTexts(*buttons);
    EXPECT_TRUE(texts.contains(QStringLiteral("Openen"))) << texts.join(u',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Annuleren"))) << texts.join(u',').toStdString();
}

// Qt's texts go back to English when the program ends, and a language
// without translations leaves them so.
TEST_F(QtTranslationsTest, TheTranslationsLiveWithTheProgram)
{
    // Each call builds a new box, because a button takes its text when it is made.
    const auto yes = [] { return QMessageBox(QMessageBox::Question, {}, {}, QMessageBox::Yes).button(QMessageBox::Yes)->text().remove(u'&'); };
    EXPECT_EQ(yes(), QStringLiteral("Yes"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(yes(), QStringLiteral("Ja"));
    Quit();
    EXPECT_EQ(yes(), QStringLiteral("Yes"));
    QtTranslations none;
    EXPECT_FALSE(none.Install(QStringLiteral("xx")));
    EXPECT_EQ(yes(), QStringLiteral("Yes"));
}

}  // namespace
}  // namespace apptest
