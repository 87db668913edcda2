/*
 * Looks up texts by number and checks how UserMessages picks and delivers a warning.
 * RecordingMessages takes the place of the registered window; without one, the text goes to Qt's
 * message handler.
 */
#include "common/StringTable.h"

#include "common/UserMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StringTable, LoadsTextsByNumber)
{
    EXPECT_EQ(LoadString(20071),
              QStringLiteral("Onvoldoende virtueel geheugen voor besturingssysteem (Windows)."));
    EXPECT_EQ(LoadString(1854), QString::fromUtf8("Bezig met kopi\xC3\xABren..."));
}

TEST(StringTable, EscapedLineBreaksBecomeLineBreaks)
{
    const QString text = LoadString(20077);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Invoegen onderdelen mislukt vanwege huidige paginalimiet.\n[Maximum]")));
    EXPECT_FALSE(text.contains(QStringLiteral("\\n")));
}

TEST(StringTable, UnknownNumberGivesAnEmptyText)
{
    EXPECT_TRUE(LoadString(100).isEmpty());
    EXPECT_TRUE(LoadString(0).isEmpty());
}

// Registers itself while it lives and unregisters in its destructor; the last test relies on that
// when it expects no registered window.
struct RecordingMessages : UserMessages {
    RecordingMessages() { UserMessages::Register(this); }
    ~RecordingMessages() override { UserMessages::Register(nullptr); }
    void ShowWarningBox(const QString& text) override { shown.push_back(text); }
    std::vector<QString> shown;
};

TEST(UserMessages, WarningsShowTheTableTextElseTheBuiltInOne)
{
    RecordingMessages messages;
    // 20072 is in the table, so the built-in text is ignored; 100 is not, so the built-in text is
    // shown, and a null one gives an empty warning.
    UserMessages::ShowWarning(20072, "Not enough disk space for the saving area.");
    UserMessages::ShowWarning(100, "Saving Job...");
    UserMessages::ShowWarning(100, nullptr);
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0], QStringLiteral("Onvoldoende schijfruimte voor opslaan taak."));
    EXPECT_EQ(messages.shown[1], QStringLiteral("Saving Job..."));
    EXPECT_TRUE(messages.shown[2].isEmpty());
}

TEST(UserMessages, WithoutARegisteredWindowTheMessageIsLogged)
{
    // A lambda becomes a plain function pointer only if it captures nothing, so the list is
    // static. Clearing it keeps repeated runs apart.
    static std::vector<QString> logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            logged.push_back(message);
        });
    ASSERT_EQ(UserMessages::Get(), nullptr);
    UserMessages::ShowWarning(20072, "fallback");
    // Restored before the checks, because a failing ASSERT leaves the test at once.
    qInstallMessageHandler(previous);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].contains(QStringLiteral("Onvoldoende schijfruimte voor opslaan taak.")))
        << logged[0].toStdString();
}

}  // namespace
