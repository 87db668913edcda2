/*
 * Keeps the registry of leftover checks and runs them around each test case. Sources add factories
 * during static initialisation; Install() then makes one object from each, and the listener lets
 * them record the state at a case's start and turns what they report at its end into a failure.
 */
#include "support/state/StateCheckListener.h"

#include <map>
#include <sstream>

namespace fltest {

namespace {

std::map<std::string, LeftoverChecks::Factory>& Registered()
{
    // Built at the first call, so a check's registration may run before this source's own statics
    // are initialised.
    static std::map<std::string, LeftoverChecks::Factory> checks;
    return checks;
}

}  // namespace

void LeftoverChecks::Add(std::string name, Factory make)
{
    Registered()[std::move(name)] = std::move(make);
}

std::vector<std::pair<std::string, std::unique_ptr<LeftoverCheck>>> LeftoverChecks::Make()
{
    std::vector<std::pair<std::string, std::unique_ptr<LeftoverCheck>>> checks;
    for (const auto& [name, make] : Registered())
        checks.emplace_back(name, make());
    return checks;
}

std::unique_ptr<LeftoverCheck> LeftoverChecks::MakeOne(const std::string& name)
{
    const auto found = Registered().find(name);
    return found == Registered().end() ? nullptr : found->second();
}

StateCheckListener::StateCheckListener(std::vector<std::pair<std::string, std::unique_ptr<LeftoverCheck>>> checks)
    : checks_(std::move(checks))
{
}

void StateCheckListener::OnTestStart(const ::testing::TestInfo&)
{
    for (auto& [name, check] : checks_)
        check->Before();
}

void StateCheckListener::OnTestEnd(const ::testing::TestInfo& test)
{
    for (auto& [name, check] : checks_) {
        const std::vector<std::string> left = check->LeftBehind();
        if (left.empty())
            continue;
        std::ostringstream message;
        message << test.test_suite_name() << '.' << test.name() << " left behind (" << name << " check):";
        for (const std::string& line : left)
            message << "\n  " << line;
        ADD_FAILURE() << message.str();
    }
}

// Call it after static initialisation and before RUN_ALL_TESTS: checks registered later are not
// picked up. GoogleTest owns the appended listener and sends end events in reverse order, so a
// failure added here is recorded before the default printer prints the case's result.
void StateCheckListener::Install()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateCheckListener(LeftoverChecks::Make()));
}

}  // namespace fltest
