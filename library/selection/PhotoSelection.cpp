/*
 * Holds the registered window runner and the output flag in function-local statics, which are
 * created at first use, so registering works however early in start-up it happens.
 */
#include "library/selection/PhotoSelection.h"

namespace {

PhotoSelectionRunner& Runner()
{
    static PhotoSelectionRunner runner;
    return runner;
}

bool& PhotoGroupOutput()
{
    static bool available = false;
    return available;
}

}  // namespace

void SetPhotoSelectionRunner(PhotoSelectionRunner runner) { Runner() = std::move(runner); }

bool HasPhotoSelection() { return static_cast<bool>(Runner()); }

// The check matters because calling an empty std::function throws.
int RunPhotoSelection(QWidget* owner) { return Runner() ? Runner()(owner) : 0; }

void SetPhotoGroupOutputAvailable(bool available) { PhotoGroupOutput() = available; }

bool HasPhotoGroupOutput() { return PhotoGroupOutput(); }
