/*
 * Checks that the two plain paper records start with their default values, that setters and
 * getters agree, and that copies are independent.
 */
#include "model/records/CFLPaperInfo.h"
#include "model/records/PaperLimits.h"

#include <gtest/gtest.h>

namespace {

TEST(PaperRecords, ANewPaperIsEmptyAndTheLimitsHoldTheDefaults)
{
    const CFLPaperInfo paper;
    EXPECT_EQ(paper.GetPaperId(), 0);
    EXPECT_EQ(paper.GetPaperName(), "");
    EXPECT_EQ(paper.GetUnitType(), 0);
    EXPECT_EQ(paper.GetSizeX(), 0);
    EXPECT_EQ(paper.GetSizeY(), 0);
    EXPECT_EQ(paper.GetWindowsPaperId(), 0);
    EXPECT_EQ(paper.GetObdiPaperId(), 0);
    EXPECT_EQ(paper.GetPrintDpi(), 0);
    EXPECT_EQ(PaperLimits(), (PaperLimits{2032, 9144, 2032, 9144}));
}

TEST(PaperRecords, EachSetterStoresItsOwnField)
{
    CFLPaperInfo paper;
    paper.SetPaperId(3);
    paper.SetPaperName("A4");
    paper.SetUnitType(1);
    paper.SetSizeX(2100);
    paper.SetSizeY(2970);
    paper.SetWindowsPaperId(9);
    paper.SetObdiPaperId(-1);
    paper.SetPrintDpi(360);
    // Each setter got a different value, and the braces repeat them in the order of the calls, so
    // a setter that wrote into a neighbour's field would break this equality.
    EXPECT_EQ(paper, (CFLPaperInfo{3, "A4", 1, 2100, 2970, 9, -1, 360}));
    // The page set-up copies a record whole and changes the size in its copy.
    CFLPaperInfo copy = paper;
    copy.sizeX = 1000;
    EXPECT_EQ(paper.GetSizeX(), 2100);
    EXPECT_EQ(copy.GetPaperName(), "A4");
}

}  // namespace
