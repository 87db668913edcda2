#pragma once

// Settings of their own, a paper catalogue of three standard papers (A4, A3,
// A2 in 0.1 mm), millimetres, and recorded messages and questions.

#include "common/Preferences.h"
#include "model/CFLPaperInfoMgr.h"
#include "platform/system/Registry.h"
#include "support/TempTree.h"
#include "support/UserServiceDoubles.h"
#include "support/StandardRegistry.h"

#include <QSpinBox>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

class PaperDialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Registry::OpenDefault(tree_.QAt("settings/user.json"), tree_.QAt("settings/machine.json"));
        ASSERT_TRUE(SetUnitType(1));
        papers_ = CFLPaperInfoMgr::GetInstance();
        ASSERT_NE(papers_, nullptr);
        papers_->standardPapers = {Paper("A4", 2100, 2970), Paper("A3", 2970, 4200), Paper("A2", 4200, 5940)};
        papers_->customPapers.clear();
        papers_->limits = PaperLimits();
    }
    void TearDown() override
    {
        CFLPaperInfoMgr::DestroyInstance();
        fltest::ReopenStandardRegistry();
    }

    static CFLPaperInfo Paper(const char* name, int width, int height)
    {
        CFLPaperInfo paper;
        paper.SetPaperName(name);
        paper.SetUnitType(1);
        paper.SetSizeX(width);
        paper.SetSizeY(height);
        return paper;
    }
    // The value the settings hold for user paper `index`; empty when none.
    static std::string Stored(int index)
    {
        std::string text;
        GetCustomPaperSize(index, &text);
        return text;
    }
    // A user paper in the settings and in the catalogue's list, as the page
    // set-up finds them.
    void StoreUserPaper(int index, const char* name, int width, int height)
    {
        CFLPaperInfo paper = Paper(name, width, height);
        paper.SetUnitType(0);
        paper.SetPaperId(index);
        paper.SetWindowsPaperId(-1);
        paper.SetObdiPaperId(-1);
        paper.SetPrintDpi(360);
        ASSERT_TRUE(CFLPaperInfoMgr::StoreCustomPaper(index, paper));
        ASSERT_TRUE(CFLPaperInfoMgr::StoreCustomPaperCount(index));
        papers_->LoadCustomPapers();
    }

    template <typename Widget>
    static Widget* Child(const QWidget& parent, const char* name)
    {
        auto* child = parent.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    TempTree tree_;
    CFLPaperInfoMgr* papers_ = nullptr;
    fltest::RecordedMessages messages_;
    fltest::ScriptedQuestions questions_;
};
