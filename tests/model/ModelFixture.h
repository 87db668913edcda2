#pragma once

#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CFLPageStateNotify.h"
#include "model/CFLPageStateObserver.h"
#include "model/records/JobPaperInfo.h"

#include "FakeCommand.h"
#include "support/TestJobSession.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

// Hears every page-state code the controller sends.
class RecordingObserver : public CFLPageStateObserver {
public:
    void OnNotify(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

// A fresh job controller per test, ended afterwards.
class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller_ = session_.Start();
        ASSERT_NE(controller_, nullptr);
    }
    void TearDown() override { EndController(); }

    // Ends the test's controller (and empties its clipboard).
    void EndController()
    {
        session_.End();
        controller_ = nullptr;
    }
    // The context the controller's pages give their trackers, for a tracker
    // the test keeps off the page.
    const TrackerContext* Context() const { return controller_->GetTrackerContext(); }
    // A fresh controller in place of the test's one.
    CFLJobController* RestartController()
    {
        controller_ = session_.Start();
        return controller_;
    }

    // Job attributes with `count` empty pages.
    static std::unique_ptr<CFLAttrJob> MakeAttributes(int count)
    {
        auto attributes = std::make_unique<CFLAttrJob>();
        for (int i = 0; i < count; ++i)
            attributes->InsertPage(std::make_unique<CFLPage>(), -1);
        return attributes;
    }

    // Opens a job of one page of the paper size, the page current.
    void OpenOnePageJob(int width, int height)
    {
        std::unique_ptr<CFLAttrJob> attributes = MakeAttributes(1);
        JobPaperInfo paper;
        paper.width = width;
        paper.height = height;
        attributes->SetPaperInfo(&paper);
        ASSERT_TRUE(controller_->OpenJob(std::move(attributes)));
        ASSERT_TRUE(controller_->SelectPage(0));
    }

    // Opens a job of `count` pages with the first one current, as it stands
    // after a save: not modified.
    void OpenJobWithPages(int count)
    {
        ASSERT_TRUE(controller_->OpenJob(MakeAttributes(count)));
        ASSERT_TRUE(controller_->SelectPage(0));
        ASSERT_TRUE(controller_->ResetModified());
    }

    // A log for a fake command. It lives as long as the fixture, so that it
    // outlives the controller, which deletes the commands it still holds.
    CommandLog& NewLog() { return logs_.emplace_back(); }

    // The command bound to the open job's history, as whoever runs a command
    // binds it first.
    template <typename Command>
    std::unique_ptr<Command> Bound(std::unique_ptr<Command> command) const
    {
        controller_->BindCommand(*command);
        return command;
    }

    // Hands a new command to the history and answers as it does; a command
    // it does not take is freed.
    int AddToHistory(CFLAbstractCommand* command)
    {
        std::unique_ptr<CFLAbstractCommand> owned(command);
        return controller_->AddCommand(owned);
    }

private:
    // Declared before the session: the logs outlive the controller.
    std::deque<CommandLog> logs_;

protected:
    fltest::TestJobSession session_;
    CFLJobController* controller_ = nullptr;
};

// An open job of one A4 portrait page (21000 x 29700) with the page current,
// and a view adapter of the test's kind that the controller uses once
// UseView is called.
template <typename ViewProxy>
class OnePageJobFixture : public ModelFixture {
protected:
    static constexpr int kPageWidth = 21000;
    static constexpr int kPageHeight = 29700;

    void SetUp() override
    {
        ModelFixture::SetUp();
        OpenOnePageJob(kPageWidth, kPageHeight);
    }

    void TearDown() override
    {
        controller_->SetViewProxy(nullptr);
        ModelFixture::TearDown();
    }

    void UseView() { controller_->SetViewProxy(&view_); }

    // Outlives the controller's use of it: removed in TearDown.
    ViewProxy view_;
};
