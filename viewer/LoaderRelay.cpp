/*
 * Queues Deliver by its name, so the name must match the invokable method that runs the callback.
 */
#include "viewer/LoaderRelay.h"

#include <QMetaObject>

#include <utility>

namespace flviewer {

LoaderRelay::LoaderRelay(std::function<void()> deliver) : deliver_(std::move(deliver)) {}

void LoaderRelay::Post() { QMetaObject::invokeMethod(this, "Deliver", Qt::QueuedConnection); }

void LoaderRelay::Deliver() { deliver_(); }

}  // namespace flviewer
