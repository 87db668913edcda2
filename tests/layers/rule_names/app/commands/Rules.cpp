#include "model/ItemLimits.h"

namespace {

// A copy hidden in an anonymous namespace is still a copy.
constexpr int kMaxPhotoFrames = 25;
constexpr int kRows[] = {1, 2};

}  // namespace

namespace editcmd {
inline constexpr int kUndo = 57643;
}

#if defined(SOMETHING)
#endif
template <class T>
struct Table {
    static constexpr int kSize = sizeof(T);
};

bool Fits(int frames) { return frames < kMaxPhotoFrames; }
