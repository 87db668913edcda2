#include "app/session/JobSession.h"

#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLFolderTreeDBManagerForWin.h"
#include "model/CFLClipboard.h"
#include "model/CFLJobController.h"
#include "storage/CFLWinJobMgr.h"

#include "AppFixture.h"
#include "model/TestTracker.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using apptest::AppFixture;

// The session makes the process's one controller, hands it its clipboard,
// and ends both; a second session cannot be made while one lives.
TEST(JobSessionTest, OwnsTheOneControllerAndTheClipboardItWorksWith)
{
    ASSERT_EQ(CFLJobController::GetInstance(), nullptr);
    std::unique_ptr<JobSession> session = JobSession::Create();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(CFLJobController::GetInstance(), &session->Controller());
    EXPECT_EQ(JobSession::Create(), nullptr) << "one controller per process";
    EXPECT_EQ(CFLJobController::GetInstance(), &session->Controller());

    TestTracker copied(0, 0, 1000, 1000);
    EXPECT_FALSE(session->Controller().CanPaste());
    ASSERT_TRUE(session->Clipboard().SetItems({&copied}));
    EXPECT_TRUE(session->Controller().CanPaste()) << "the controller pastes from the session's clipboard";
    EXPECT_NE(session->GetJobMgr(), nullptr) << "the session owns its job manager";

    session.reset();
    EXPECT_EQ(CFLJobController::GetInstance(), nullptr);
}

// The image database is the photo library's process instance, which the
// session makes, registers as the job manager's image services and releases
// when it ends, so no service outlives the session.
TEST(JobSessionTest, HoldsTheImageDatabaseWhileItLives)
{
    std::unique_ptr<JobSession> session = JobSession::Create();
    ASSERT_NE(session, nullptr);
    CFLFolderTreeDB* imageDb = session->GetImageDB();
    ASSERT_NE(imageDb, nullptr);
    EXPECT_EQ(JobImageDatabase::Get(), imageDb);
    EXPECT_EQ(ImageRecordServices::Get(), imageDb);
    ASSERT_NE(session->GetJobMgr(), nullptr);
    EXPECT_EQ(session->GetJobMgr()->ImageDatabase(), static_cast<JobImageDatabase*>(imageDb))
        << "the job manager is made after the database it saves the photos of";
    EXPECT_EQ(&session->FolderTreeDBManager(), &session->FolderTreeDBManager()) << "made once";

    session.reset();
    EXPECT_EQ(JobImageDatabase::Get(), nullptr);
    EXPECT_EQ(ImageRecordServices::Get(), nullptr);
}

using ProgramSessionTest = AppFixture;

// The application makes its session before the main window and ends it at
// exit after the window; meanwhile the session lends the document's parts.
TEST_F(ProgramSessionTest, TheSessionOutlivesTheWindowFromStartUpToExit)
{
    EXPECT_EQ(CFLJobController::GetInstance(), nullptr);
    ASSERT_TRUE(Start());
    JobSession* session = app_->Session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(CFLJobController::GetInstance(), &session->Controller());
    ASSERT_NE(app_->GetDocument(), nullptr);
    EXPECT_EQ(session->GetJobMgr(), app_->GetDocument()->GetJobMgr());
    EXPECT_EQ(session->GetImageDB(), app_->GetDocument()->GetImageDB());
    Quit();
    EXPECT_EQ(CFLJobController::GetInstance(), nullptr);
}

}  // namespace
