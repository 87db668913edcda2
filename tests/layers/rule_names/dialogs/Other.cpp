#include <cstdio>

// constexpr int kMaxPhotoFrames = 25; (a comment is not a definition)
/* constexpr int kAttempts = 3; */
static constexpr unsigned kKeyShift = 4;

const char* Text() { return "constexpr int kAttempts = 3;"; }

struct Result {
    static constexpr int kOk = 1;
};

enum class Kind : int { kPlain = 1 };
constexpr Kind kDefaultKind = Kind::kPlain;
