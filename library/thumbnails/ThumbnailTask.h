#pragma once

#include <QImage>

// One thumbnail to make: built on a worker of the ThumbnailScheduler from
// what the task carries (a snapshot taken on the user-interface thread), so
// a worker never reads a list, a model or a database. What lands afterwards
// runs on the user-interface thread; a task taken back unbuilt is destroyed
// there.
class ThumbnailTask {
public:
    virtual ~ThumbnailTask() = default;

    // On a worker: the cell picture; a null image when nothing could be drawn.
    virtual QImage Build() = 0;
    // On the user-interface thread once Build ran, whether or not the list
    // that queued the task still wants its cell.
    virtual void Land() {}
};
