#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fltest {

// One kind of process state a case must leave as it found it. Before() is
// called as the case starts, LeftBehind() once it has ended and its fixture
// is gone; each line it returns names one thing the case left behind. What
// was already there at the start is the fault of an earlier case, which has
// failed for it: only the case that leaves a thing behind fails.
class LeftoverCheck {
public:
    virtual ~LeftoverCheck() = default;
    virtual void Before() {}
    virtual std::vector<std::string> LeftBehind() = 0;
};

// The checks a test program runs after every case. A check's source adds
// itself with a LeftoverCheckRegistration at static initialisation; a
// program runs the checks whose sources it is built with (the CHECKS of
// fl_add_test_program).
class LeftoverChecks {
public:
    using Factory = std::function<std::unique_ptr<LeftoverCheck>()>;

    static void Add(std::string name, Factory make);
    // The registered checks, made fresh, with their names.
    static std::vector<std::pair<std::string, std::unique_ptr<LeftoverCheck>>> Make();
    // The one check of that name, made fresh; null when the program lacks it.
    static std::unique_ptr<LeftoverCheck> MakeOne(const std::string& name);
};

struct LeftoverCheckRegistration {
    LeftoverCheckRegistration(std::string name, LeftoverChecks::Factory make)
    {
        LeftoverChecks::Add(std::move(name), std::move(make));
    }
};

}  // namespace fltest
