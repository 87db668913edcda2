#include "library/selection/PhotoSelection.h"

namespace {

PhotoSelectionRunner& Runner()
{
    static PhotoSelectionRunner runner;
    return runner;
}

}  // namespace

void SetPhotoSelectionRunner(PhotoSelectionRunner runner) { Runner() = std::move(runner); }

bool HasPhotoSelection() { return static_cast<bool>(Runner()); }

int RunPhotoSelection(QWidget* owner) { return Runner() ? Runner()(owner) : 0; }
