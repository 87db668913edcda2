#pragma once

#include <QObject>

#include <functional>

namespace flviewer {

// Wakes the window thread from a loader: Post may be called on any thread,
// and the delivery runs later on the thread that made the relay. The queued
// call is made by name, so that everything it allocates is Qt's own; a
// queued functor would be built on the loader's thread and read on the window
// thread through Qt's event queue, a hand-over ThreadSanitizer cannot see.
// What is delivered travels beside it, under a mutex of the caller's.
class LoaderRelay : public QObject {
    Q_OBJECT
public:
    explicit LoaderRelay(std::function<void()> deliver);

    // Queued, never blocking: the window thread may itself be waiting for
    // the loaders.
    void Post();

    Q_INVOKABLE void Deliver();

private:
    std::function<void()> deliver_;
};

}  // namespace flviewer
