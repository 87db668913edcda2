#include "support/state/LeftoverCheck.h"

#include <cstdlib>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FL_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FL_LEAK_CHECKED 1
#endif

#ifdef FL_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#ifdef FL_LEAK_CHECKED
// Fontconfig keeps what it has read in caches linked by offsets, not
// pointers, which the leak checker cannot follow: in the middle of a program
// its configuration (read by FcInitLoadConfigAndFonts when Qt first fills
// its font database) and the patterns of each fallback lookup look
// unreachable, and fontconfig frees them itself at exit. The library is
// named rather than a function: its inner functions carry no symbols, and
// the checker's quick stack walk ends inside it, so no caller's name is
// seen either.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// The checks after each case would list the suppressions used every time.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
#endif

namespace fltest {
namespace {

// LeakSanitizer reports at exit with the program's name only; a check after
// each case names the case that leaked. The sanitizer reports a leak again at
// every later check, so the first case that leaks is failed and the checks
// stop there; the report at exit still lists every leak.
// A check walks the whole heap and costs most of a sanitized program's time,
// so a run that has named its leaking cases already (the shuffled repeats
// after the run in order) leaves it to the report at exit with
// FOLIMO_CASE_LEAK_CHECK=0.
class LeakCheck : public LeftoverCheck {
public:
    std::vector<std::string> LeftBehind() override
    {
#ifdef FL_LEAK_CHECKED
        if (stopped_ || !enabled_ || __lsan_do_recoverable_leak_check() == 0)
            return {};
        stopped_ = true;
        return {"unreachable memory (LeakSanitizer's report above names it; later cases are not checked for leaks)"};
#else
        return {};
#endif
    }

private:
    static bool EnabledByEnvironment()
    {
        const char* value = std::getenv("FOLIMO_CASE_LEAK_CHECK");
        return !value || std::strcmp(value, "0") != 0;
    }

    bool stopped_ = false;
    const bool enabled_ = EnabledByEnvironment();
};

const LeftoverCheckRegistration registration("leaks", [] { return std::make_unique<LeakCheck>(); });

}  // namespace
}  // namespace fltest
