#pragma once

#include <functional>

class QWidget;

// The photo selection window as the new-job dialog runs it for CD and movie
// work: 1 when the user closed it with its result. The window registers its
// runner once it exists; until then there is none, and the kind of job that
// needs it is not offered.
using PhotoSelectionRunner = std::function<int(QWidget* owner)>;

void SetPhotoSelectionRunner(PhotoSelectionRunner runner);
bool HasPhotoSelection();
// 0 when no window is registered.
int RunPhotoSelection(QWidget* owner);

// Whether the photo selection window can take a photo group to a CD or a
// movie. A CD or movie job is only worth making when it can: the new-job
// dialog offers that kind of job only then. The commands that do it say so
// when they are registered; until then nothing does.
void SetPhotoGroupOutputAvailable(bool available);
bool HasPhotoGroupOutput();
