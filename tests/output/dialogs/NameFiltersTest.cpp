/*
 * Checks how a table of descriptions and patterns separated by bars becomes a list of name
 * filters. Sample file names are matched against the patterns, so the tests don't depend on how
 * those are spelled.
 */
#include "output/dialogs/NameFilters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Whether a name filter's patterns take the file name, with case as Linux
// names have it.
bool Takes(const QString& filter, const QString& fileName)
{
    // The last bracket is wanted, as a description such as "JPEG (*.JPG)" has brackets of its own.
    const qsizetype open = filter.lastIndexOf(u'(');
    // Drops both brackets: "A (*.b)" has 7 characters and its bracket at 2, so 3 characters from
    // position 3 give "*.b".
    const QString patterns = filter.mid(open + 1, filter.size() - open - 2);
    for (const QString& pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
        // The expression is anchored and minds case, so "*.jpg" takes neither "a.JPG" nor
        // "a.jpg.txt".
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern));
        if (wildcard.match(fileName).hasMatch())
            return true;
    }
    return false;
}

TEST(NameFiltersTest, EachTypeShowsItsDescriptionAndTakesBothLetterCases)
{
    const QStringList filters =
        NameFiltersFromTable(QStringLiteral("JPEG (*.JPG)|*.jpg;*.jpeg|TIFF (*.TIF)|*.tif;*.tiff||"));
    // The closing double bar must not add a third, empty filter.
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("JPEG (*.JPG) (")));
    EXPECT_TRUE(filters[1].startsWith(QStringLiteral("TIFF (*.TIF) (")));
    for (const char* name : {"a.jpg", "a.JPG", "a.jpeg", "a.JPEG"}) {
        EXPECT_TRUE(Takes(filters[0], QString::fromUtf8(name))) << name;
        EXPECT_FALSE(Takes(filters[1], QString::fromUtf8(name))) << name;
    }
    for (const char* name : {"a.tif", "a.TIF", "a.tiff", "a.TIFF"}) {
        EXPECT_TRUE(Takes(filters[1], QString::fromUtf8(name))) << name;
        EXPECT_FALSE(Takes(filters[0], QString::fromUtf8(name))) << name;
    }
}

TEST(NameFiltersTest, AnIncompleteTableGivesOnlyItsWholePairs)
{
    EXPECT_TRUE(NameFiltersFromTable(QString()).isEmpty());
    // TIFF has no pattern after it and is dropped, which leaves PNG.
    EXPECT_EQ(NameFiltersFromTable(QStringLiteral("PNG (*.PNG)|*.png|TIFF")).size(), 1);
}

}  // namespace
