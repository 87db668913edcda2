#include "common/StringTable.h"

#include <gtest/gtest.h>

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

}  // namespace
