#pragma once

#include "support/state/LeftoverCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fltest {

// Fails the case that leaves process state behind: every case of a program
// shares the process, so a case must not pass only because an earlier one
// left something. Runs its checks around each case; what a check finds is a
// failure of that case, one line per thing left behind.
class StateCheckListener : public ::testing::EmptyTestEventListener {
public:
    explicit StateCheckListener(std::vector<std::pair<std::string, std::unique_ptr<LeftoverCheck>>> checks);

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

    // Appends a listener with the program's registered checks to GoogleTest's.
    static void Install();

private:
    std::vector<std::pair<std::string, std::unique_ptr<LeftoverCheck>>> checks_;
};

}  // namespace fltest
