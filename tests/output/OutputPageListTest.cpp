/*
 * Checks how a print or export choice becomes a list of page numbers. Parsing tests cover the
 * typed range, its single numbers and its spans. The fixture then opens a job with chosen pages
 * marked and one current, and runs the full choice: flags select all, marked, current or typed
 * pages, and a subset flag keeps the odd or even ones. Job indexes count from 0 while the
 * resulting lists count from 1.
 */
#include "output/OutputPageList.h"

#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "support/TestJobSession.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using namespace PageRangeFlags;

OutputPageList Pages(std::initializer_list<std::uint16_t> pages)
{
    return OutputPageList(pages);
}

TEST(ParsePageRange, TurnsTextIntoPagesOrRefusesItWhole)
{
    struct Row {
        const char* text;
        int pageCount;
        OutputPageList pages;
    };
    // Items keep their typed order and repeated pages are dropped: "5,1-3,2" gives 5, then 1, 2,
    // 3, and the final 2 is already there. A reversed span is put in rising order. One trailing
    // comma is allowed, two are not. "100" is refused even with 200 pages, since a number may not
    // exceed 99.
    const Row rows[] = {
        {"1,2,5,6-8", 8, Pages({1, 2, 5, 6, 7, 8})},
        {"1,2,5,6-8", 7, {}},
        {"5,1-3,2", 8, Pages({5, 1, 2, 3})},
        {"10", 10, Pages({10})},
        {"10", 9, {}},
        {"99", 99, Pages({99})},
        {"6-4", 8, Pages({4, 5, 6})},
        {"4-4", 8, Pages({4})},
        {"8-6,1", 8, Pages({6, 7, 8, 1})},
        {"2,2,2", 8, Pages({2})},
        {"2,", 8, Pages({2})},
        {"1,2,", 8, Pages({1, 2})},
        // Every item must hold; one bad item drops the good ones before it.
        {"1,2,x", 8, {}},
        {"", 8, {}},
        {",", 8, {}},
        {",2", 8, {}},
        {"2,,3", 8, {}},
        {"2,,", 8, {}},
        {"010", 99, {}},
        {"100", 200, {}},
        {"+3", 8, {}},
        {"0", 8, {}},
        {"0-2", 8, {}},
        {" 3", 8, {}},
        {"3 ", 8, {}},
        {"2- 3", 8, {}},
        {"-4", 8, {}},
        {"4-", 8, {}},
        {"4--6", 8, {}},
        {"2-3-4", 8, {}},
        {"1-9", 8, {}},
        {"1", 0, {}},
        {"\xef\xbc\x93", 8, {}},  // a full-width 3 is no decimal digit here
    };
    for (const Row& row : rows) {
        // The old content must go whether the text is valid or not; a refused text leaves an empty
        // list, not {7}.
        OutputPageList pages = Pages({7});
        ParsePageRange(QString::fromUtf8(row.text), row.pageCount, &pages);
        EXPECT_EQ(pages, row.pages) << '"' << row.text << "\" on " << row.pageCount << " pages";
    }
}

TEST(IsPageNumberText, TakesOneToNinetyNineWrittenPlainly)
{
    for (const char* text : {"1", "9", "10", "42", "99"})
        EXPECT_TRUE(IsPageNumberText(QString::fromUtf8(text))) << text;
    // Leading zeros, signs and blanks are refused, not skipped, so "07" does not pass for 7.
    for (const char* text : {"", "0", "00", "07", "100", "-1", "+1", "1a", " 1", "1.0"})
        EXPECT_FALSE(IsPageNumberText(QString::fromUtf8(text))) << text;
}

TEST(ParsePageSpan, AddsAfterWhatTheListHolds)
{
    OutputPageList pages = Pages({5});
    // The span covers 4, 5 and 6, but 5 is already listed, so only 4 and 6 are added behind it.
    EXPECT_TRUE(ParsePageSpan(u"6-4", 8, &pages));
    EXPECT_EQ(pages, Pages({5, 4, 6}));
    EXPECT_FALSE(ParsePageSpan(u"3", 8, &pages)) << "no dash";
    // Page 9 is beyond the 8 pages, and the valid start of the span must not be added either.
    EXPECT_FALSE(ParsePageSpan(u"3-9", 8, &pages));
    EXPECT_EQ(pages, Pages({5, 4, 6})) << "a refused span adds nothing";
}

// A job of the controller with the given pages marked, the page at
// `current` current.
class OutputPageListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller_ = session_.Start();
        ASSERT_NE(controller_, nullptr);
    }
    // gtest calls this even if SetUp failed, so the session is ended in that case too.
    void TearDown() override { session_.End(); }

    void OpenJob(int count, std::initializer_list<int> marked = {}, short current = 0)
    {
        auto attributes = std::make_unique<CFLAttrJob>();
        for (int i = 0; i < count; ++i)
            attributes->InsertPage(std::make_unique<CFLPage>(), -1);
        // The job is handed over here; afterwards the pages are reached through the controller, as
        // attributes no longer owns anything.
        ASSERT_TRUE(controller_->OpenJob(std::move(attributes)));
        // Pages start marked; only the listed ones stay so.
        for (int i = 0; i < count; ++i)
            controller_->GetPage(i)->GetAttrPage()->SetChecked(false);
        for (int index : marked)
            controller_->GetPage(index)->GetAttrPage()->SetChecked(true);
        ASSERT_TRUE(controller_->SelectPage(current));
    }

    // The list and ok flag for the choice.
    std::pair<OutputPageList, int> Make(int flags, const QString& text = QString()) const
    {
        // The list and flag start with values that no row expects, so an output left unwritten
        // shows up as a failure.
        OutputPageList pages = Pages({42});
        int ok = -1;
        MakeOutputPageList(*controller_, flags, text, &pages, &ok);
        return {pages, ok};
    }

    fltest::TestJobSession session_;
    CFLJobController* controller_ = nullptr;
};

TEST_F(OutputPageListTest, SelectionAndSubsetGiveThePagesAndWhetherTheSelectionHeld)
{
    // Indexes from 0: pages 2, 5 and 6 are marked and page 3 is current.
    OpenJob(6, {1, 4, 5}, 2);
    struct Row {
        const char* what;
        int flags;
        const char* text;
        OutputPageList pages;
        int ok;
    };
    // The flag judges the selection before odd or even is applied. Page 3 with only even pages
    // gives an empty list but 1, while "1,7" on six pages gives 0. With all pages chosen the range
    // text is not looked at, so the same "1,7" does no harm.
    const Row rows[] = {
        {"all", kAll | kEvery, "", Pages({1, 2, 3, 4, 5, 6}), 1},
        {"all, odd", kAll | kOddOnly, "", Pages({1, 3, 5}), 1},
        {"all, even", kAll | kEvenOnly, "", Pages({2, 4, 6}), 1},
        {"even wins over odd", kAll | kOddOnly | kEvenOnly, "", Pages({2, 4, 6}), 1},
        {"marked", kMarked | kEvery, "", Pages({2, 5, 6}), 1},
        {"marked, even", kMarked | kEvenOnly, "", Pages({2, 6}), 1},
        {"current", kCurrent | kEvery, "", Pages({3}), 1},
        {"current, even", kCurrent | kEvenOnly, "", {}, 1},
        {"range keeps its order", kRange | kEvery, "5,1-3,2", Pages({5, 1, 2, 3}), 1},
        {"range 3, even", kRange | kEvenOnly, "3", {}, 1},
        {"range 3, odd", kRange | kOddOnly, "3", Pages({3}), 1},
        {"invalid range", kRange | kEvery, "1,7", {}, 0},
        {"all wins over the range", kAll | kRange | kEvery, "1,7", Pages({1, 2, 3, 4, 5, 6}), 1},
        {"the file type is ignored", kAll | kEvery | kJpeg | kTiff, "", Pages({1, 2, 3, 4, 5, 6}), 1},
        {"no selection", kEvery, "1", {}, 0},
    };
    for (const Row& row : rows) {
        const auto [pages, ok] = Make(row.flags, QString::fromUtf8(row.text));
        EXPECT_EQ(pages, row.pages) << row.what;
        EXPECT_EQ(ok, row.ok) << row.what;
    }
}

TEST_F(OutputPageListTest, NoMarkedPageIsAnEmptySelection)
{
    // With nothing marked the selection itself is empty, so the flag is 0, unlike a selection
    // emptied by odd or even.
    OpenJob(4);
    EXPECT_EQ(Make(kMarked | kEvery), std::make_pair(OutputPageList(), 0));
}

TEST_F(OutputPageListTest, WithoutAJobOrPagesNothingIsChosen)
{
    // The controller answers current index 0 both without a job and on a
    // job without pages; neither has a page 1.
    for (const bool open : {false, true}) {
        if (open) {
            ASSERT_TRUE(controller_->OpenJob(std::make_unique<CFLAttrJob>()));
        }
        // The text "1" is well formed, so a range fails here only because there is no page 1.
        for (int flags : {kAll, kMarked, kCurrent, kRange}) {
            EXPECT_EQ(Make(flags | kEvery, QStringLiteral("1")), std::make_pair(OutputPageList(), 0))
                << "flags " << flags << (open ? " on a job without pages" : " without a job");
        }
    }
}

}  // namespace
