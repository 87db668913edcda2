#include "support/state/StateCheckListener.h"

#include "support/UserServiceDoubles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace {

// A listener with the one check, run around a planted case inside this one:
// the failure it reports lands on this case, where EXPECT_NONFATAL_FAILURE
// catches it.
class PlantedCase {
public:
    explicit PlantedCase(const std::string& check)
    {
        std::vector<std::pair<std::string, std::unique_ptr<fltest::LeftoverCheck>>> checks;
        std::unique_ptr<fltest::LeftoverCheck> made = fltest::LeftoverChecks::MakeOne(check);
        if (made)
            checks.emplace_back(check, std::move(made));
        present_ = !checks.empty();
        listener_.emplace(std::move(checks));
    }
    bool Present() const { return present_; }
    void Start() { listener_->OnTestStart(Current()); }
    void End() { listener_->OnTestEnd(Current()); }

private:
    static const ::testing::TestInfo& Current() { return *::testing::UnitTest::GetInstance()->current_test_info(); }

    bool present_ = false;
    std::optional<fltest::StateCheckListener> listener_;
};

TEST(StateCheckListenerTest, FailsACaseThatLeavesARegisteredServiceBehind)
{
    PlantedCase planted("services");
    ASSERT_TRUE(planted.Present());
    std::optional<fltest::RecordedMessages> messages;

    planted.Start();
    messages.emplace();
    EXPECT_NONFATAL_FAILURE(planted.End(), "left behind (services check):\n  registered service UserMessages");

    // The same case with the service unregistered passes.
    planted.Start();
    messages.reset();
    planted.End();
}

TEST(StateCheckListenerTest, OnlyTheCaseThatRegisteredTheServiceFails)
{
    // What an earlier case left has failed that case; the ones after it
    // are not failed for it too.
    PlantedCase planted("services");
    fltest::RecordedMessages messages;
    planted.Start();
    planted.End();
}

TEST(StateCheckListenerTest, FailsACaseThatLeavesATemporaryFileBehindNamingIt)
{
    const char* own = std::getenv("FOLIMO_TEST_OWN_TMPDIR");
    if (!own || std::string(own) != "1")
        GTEST_SKIP() << "needs a temporary folder of the program's own (the test runner's)";
    PlantedCase planted("tempfiles");
    ASSERT_TRUE(planted.Present());
    const QString path = QDir(QDir::tempPath()).filePath("planted-leftover.txt");

    planted.Start();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_NONFATAL_FAILURE(planted.End(), "temporary file " + path.toStdString());

    planted.Start();
    QFile::remove(path);
    planted.End();
}

}  // namespace
