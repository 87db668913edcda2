#include "common/NumberTexts.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char* text;
    bool isUnsigned;
    bool isSigned;
};

TEST(NumberTexts, CommaSeparatedNumbers)
{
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

TEST(NumberTexts, ExifDatesShowInTheLocale)
{
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    EXPECT_EQ(FormatExifDateTime("2004:07:15 13:05:09", dutch), "15-07-2004 13:05:09");
    EXPECT_EQ(FormatExifDateTime("2004:07:15 13:05:0", dutch), "Invalid DateTime");
    EXPECT_EQ(FormatExifDateTime("0000:00:00 00:00:00", dutch), "Invalid DateTime");
    EXPECT_EQ(FormatExifDateTime("2004:02:30 13:05:09", dutch), "Invalid DateTime");
    EXPECT_NE(FormatExifDateTime("2004:07:15 13:05:09"), "Invalid DateTime");
}

}  // namespace
