/*
 * Tests a filter that takes in stored names and then says whether another name might lead to one
 * of the same files. Its yes may be wrong, since the caller goes on to compare, but a wrong no
 * would lose a file. The first test pins chosen pairs in both directions; the second makes random
 * names with twins that differ in case or separator and accepts no miss.
 */
#include "library/database/StoredNameSieve.h"

#include <QString>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(StoredNameSieveTest, ANameThatMayLeadToTheSameFileIsLetThroughAndAnotherHeldBack)
{
    struct Row {
        const char* added;
        const char* asked;
        bool mayMatch;
    };
    // U+212A (the Kelvin sign) and U+017F (the long s) equal k and s apart from case, so folding
    // ASCII letters alone would fail those rows. Separators may be of either kind, doubled or
    // trailing, but one left out makes another name: "Originalsa.jpg" is held back.
    const std::vector<Row> rows{
        {"Originals\\a.jpg", "Originals\\a.jpg", true},
        {"Originals\\a.jpg", "Originals/a.jpg", true},
        {"Originals\\a.jpg", "ORIGINALS\\A.JPG", true},
        {"Originals\\a.jpg", ".\\Originals\\\\a.jpg", true},
        {"Originals\\kat.jpg", "Originals\\\u212Aat.jpg", true},
        {"Originals\\sla.jpg", "Originals\\\u017Fla.jpg", true},
        {"Originals\\\u00C9t\u00E9.jpg", "Originals\\\u00E9T\u00C9.jpg", true},
        {"Originals\\a.jpg", "Originals\\b.jpg", false},
        // The folders are compared on the disk by the caller.
        {"Originals\\a.jpg", "Thumbnails\\a.jpg", true},
        {"Originals\\a.jpg", "Originals\\a.jpg\\.\\", true},
        {"Originals\\a.jpg", "Originals\\a.jpg.jpg", false},
        {"Originals\\a.jpg", "Originalsa.jpg", false},
        {"Originals\\a\\b.jpg", "Originals\\ab.jpg", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.added) + " | " + row.asked);
        StoredNameSieve sieve;
        sieve.Add(row.added);
        EXPECT_EQ(sieve.MayMatch(row.asked), row.mayMatch);
    }
    EXPECT_FALSE(StoredNameSieve().MayMatch("Originals\\a.jpg"));
}

// A name a file made on Windows may carry in any case of each letter, and a
// stored name finds it when the two compare equal apart from case as Qt
// compares them: every such name is let through, whatever letters it holds.
TEST(StoredNameSieveTest, EveryNameEqualApartFromCaseIsLetThrough)
{
    const std::vector<QString> letters{
        QStringLiteral("a"),      QStringLiteral("A"),      QStringLiteral("k"),      QStringLiteral("K"),
        QStringLiteral("\u212A"), QStringLiteral("s"),      QStringLiteral("S"),      QStringLiteral("\u017F"),
        QStringLiteral("\u00E9"), QStringLiteral("\u00C9"), QStringLiteral("\u00DF"), QStringLiteral("\u1E9E"),
        QStringLiteral("1"),      QStringLiteral("_"),      QStringLiteral("\\"),     QStringLiteral("/"),
    };
    // The fixed seed makes a failing name come back on the next run.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    for (int round = 0; round < 2000; ++round) {
        QString name;
        QString twin;
        // Lengths run from 1 to 12: round 11 gives 12, round 12 gives 1 again.
        const int length = 1 + round % 12;
        for (int i = 0; i < length; ++i) {
            const QString& letter = letters[pick(random)];
            name += letter;
            std::vector<QString> sameApartFromCase;
            for (const QString& other : letters) {
                const bool separator = letter == QStringLiteral("\\") || letter == QStringLiteral("/");
                const bool otherSeparator = other == QStringLiteral("\\") || other == QStringLiteral("/");
                // A letter always matches itself, so the list is never empty and the modulo below
                // never divides by zero. For "k" it holds k, K and U+212A.
                if (separator ? otherSeparator : letter.compare(other, Qt::CaseInsensitive) == 0)
                    sameApartFromCase.push_back(other);
            }
            twin += sameApartFromCase[pick(random) % sameApartFromCase.size()];
        }
        // A new sieve each round, as names left from earlier rounds could let the twin through and
        // hide a miss.
        StoredNameSieve sieve;
        sieve.Add(name.toStdString());
        EXPECT_TRUE(sieve.MayMatch(twin.toStdString())) << name.toStdString() << " | " << twin.toStdString();
    }
}

}  // namespace
