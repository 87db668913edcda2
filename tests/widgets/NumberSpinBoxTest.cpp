/*
 * Types into the number box with simulated keys and checks what it keeps and reports. The box
 * limits characters and length but not the value; typing raises TextEdited while SetText() does
 * not, and the arrow keys only call the step handler, leaving the text to the owner.
 */
#include "widgets/NumberSpinBox.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(NumberSpinBox, KeepsTypedTextOfTheAllowedCharactersUnclamped)
{
    NumberSpinBox box;
    box.SetMaxLength(4);
    QSignalSpy edited(&box, &NumberSpinBox::TextEdited);
    const struct {
        const char* typed;
        const char* kept;
    } rows[] = {
        {"-150", "-150"},  // out of range, for the dialog to refuse
        {"12a3", "123"},   // letters never enter
        {"12345", "1234"}, // nor a fifth character
        {"-", "-"},        // a number still being typed
    };
    for (const auto& row : rows) {
        // Without this the characters kept from the row before would use up the limit of four.
        box.SetText(QString());
        // The keys arrive one at a time, so a refused letter drops out alone and the 3 after it
        // still enters.
        QTest::keyClicks(&box, QString::fromLatin1(row.typed));
        EXPECT_EQ(box.Text(), QString::fromLatin1(row.kept)) << row.typed;
    }
    box.SetText(QString());
    EXPECT_TRUE(box.Text().isEmpty()) << "an empty box stays empty";
    EXPECT_GT(edited.count(), 0);
}

TEST(NumberSpinBox, SetTextIsNotReportedAsEdited)
{
    NumberSpinBox box;
    QSignalSpy edited(&box, &NumberSpinBox::TextEdited);
    box.SetText(QStringLiteral("42"));
    EXPECT_EQ(edited.count(), 0);
}

TEST(NumberSpinBox, ArrowsOnlyReportTheStepAndUpIsPositive)
{
    NumberSpinBox box;
    box.SetText(QStringLiteral("7"));
    std::vector<int> steps;
    box.SetStepHandler([&](int step) { steps.push_back(step); });
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(steps, (std::vector<int>{1, -1}));
    EXPECT_EQ(box.Text(), QStringLiteral("7")) << "the owner decides the new value";

    // A disabled box gets no key presses, so the count stays at the two steps above.
    box.setEnabled(false);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(steps.size(), 2u);
}

}  // namespace
