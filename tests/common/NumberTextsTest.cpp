/*
 * Checks the conversions between values and the texts shown for them: numbers with a decimal
 * separator, Exif dates, file sizes, and dates with times. Most tests are tables that fix the
 * separator or use a Dutch locale, so the machine's settings do not matter. Those that use the
 * system locale build their expected text from it or only compare loosely.
 */
#include "common/NumberTexts.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct NumberCase {
    const char* text;
    bool isUnsigned;
    bool isSigned;
};

TEST(NumberTexts, CommaSeparatedNumbers)
{
    // The checks look at the characters, not at whether they form one number: "12,,5" and "1,2,3"
    // pass, but at least one digit is needed. The signed form also lets through spaces and
    // repeated leading minus signs, yet refuses "1-2".
    const NumberCase cases[] = {
        {"12,5", true, true},  {"12.5", false, false}, {"12,,5", true, true}, {",5", true, true},
        {",", false, false},   {",,", false, false},   {"", false, false},    {"0", true, true},
        {"1,2,3", true, true}, {"-12,5", false, true}, {"- 12", false, true}, {"1-2", false, false},
        {"-", false, false},   {"--5", false, true},   {"-5", false, true},   {"1 2", false, true},
        {"12a", false, false}, {"+5", false, false},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(IsUnsignedNumberText(c.text, ','), c.isUnsigned) << '"' << c.text << '"';
        EXPECT_EQ(IsSignedNumberText(c.text, ','), c.isSigned) << '"' << c.text << '"';
    }
}

TEST(NumberTexts, TheSystemSeparatorIsTheDefault)
{
    const char separator = QLocale::system().decimalPoint().at(0).toLatin1();
    const std::string text = std::string("3") + separator + "25";
    EXPECT_TRUE(IsUnsignedNumberText(text));
    EXPECT_TRUE(IsSignedNumberText("-" + text));
}

TEST(NumberTexts, DecimalsShowAndReadWithTheSeparator)
{
    struct Shown {
        double value;
        int decimals;
        const char* text;
    };
    // 20.05 with one decimal rounds up to 20,1, and missing decimals are filled with zeros.
    const Shown shown[] = {{40.0, 1, "40,0"}, {20.05, 1, "20,1"}, {1.0, 2, "1,00"}, {-3.25, 2, "-3,25"}, {0.0, 1, "0,0"}};
    for (const Shown& s : shown)
        EXPECT_EQ(FormatDecimalText(s.value, s.decimals, QChar(',')), QString::fromLatin1(s.text)) << s.value;

    struct Read {
        const char* text;
        double value;
    };
    // Reading stops at the first character that does not fit: "1,2,3" gives 1.2, and "12.5" gives
    // 12 because the point is not the separator. Text without a number gives 0, so the result
    // alone cannot tell "abc" from "0".
    const Read read[] = {{"12,5", 12.5}, {"12,5x", 12.5}, {"1,2,3", 1.2}, {"-3,25", -3.25}, {"7", 7.0},
                         {"12.5", 12.0}, {",5", 0.5}, {"3,", 3.0}, {"", 0.0}, {"abc", 0.0}, {"-", 0.0}};
    for (const Read& r : read)
        EXPECT_DOUBLE_EQ(ReadDecimalText(QString::fromLatin1(r.text), QChar(',')), r.value) << '"' << r.text << '"';
}

TEST(NumberTexts, DecimalsRoundTripWithTheSystemSeparator)
{
    const QString text = FormatDecimalText(359.9, 1);
    EXPECT_EQ(text, QString("359") + QLocale::system().decimalPoint() + "9");
    EXPECT_DOUBLE_EQ(ReadDecimalText(text), 359.9);
}

TEST(NumberTexts, ExifDatesShowInTheLocale)
{
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    EXPECT_EQ(FormatExifDateTime("2004:07:15 13:05:09", dutch), "15-07-2004 13:05:09");
    // One digit is missing from the seconds. The next two rows have the right form but name no
    // real date.
    EXPECT_EQ(FormatExifDateTime("2004:07:15 13:05:0", dutch), "Invalid DateTime");
    EXPECT_EQ(FormatExifDateTime("0000:00:00 00:00:00", dutch), "Invalid DateTime");
    EXPECT_EQ(FormatExifDateTime("2004:02:30 13:05:09", dutch), "Invalid DateTime");
    // The default locale differs between machines, so only the failure text is ruled out.
    EXPECT_NE(FormatExifDateTime("2004:07:15 13:05:09"), "Invalid DateTime");
}

}  // namespace

TEST(NumberTexts, FileSizesInStepsOf1024)
{
    // The unit is chosen before rounding: one byte under 1 MB is still counted in KB and rounds to
    // 1024.0. GB is the largest unit, so the highest 64-bit value gives 2^34 of them.
    const struct {
        std::uint64_t size;
        const char* text;
    } rows[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1024 * 1024 - 1, "1024.0 KB"},
        {1024 * 1024, "1.0 MB"},
        {1024ull * 1024 * 1024, "1.0 GB"},
        {5ull * 1024 * 1024 * 1024, "5.0 GB"},
        {0xFFFFFFFFFFFFFFFFull, "17179869184.0 GB"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FormatFileSize(row.size).toStdString(), row.text) << row.size;
}

TEST(NumberTexts, DatesAndTimesInTheLocalesShortFormats)
{
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    const QDateTime time(QDate(2024, 5, 6), QTime(7, 8, 9));
    EXPECT_EQ(FormatDateTime(time, dutch).toStdString(), "06-05-2024 07:08");
    // An invalid time shows as a dash instead of an empty text.
    EXPECT_EQ(FormatDateTime(QDateTime(), dutch), QStringLiteral("-"));
}
