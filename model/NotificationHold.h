#pragma once

// While one lives, the job controller tells no observer of a change (the
// view, the palettes, the page list: windows all of them). Work that changes
// the open job on a worker holds one, the program busy meanwhile so that the
// interface thread keeps off the job; whoever took it tells the observers
// once, on the interface thread, after it has ended. There is one controller
// per process, so the hold is the process's too.
class NotificationHold {
public:
    NotificationHold();
    ~NotificationHold();
    NotificationHold(const NotificationHold&) = delete;
    NotificationHold& operator=(const NotificationHold&) = delete;

    // May be asked from any thread.
    static bool IsHeld();
};
