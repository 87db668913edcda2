#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Runs `user` on the visible top-level window of type W as soon as one shows
// (a modal window's own loop runs the poll), then closes the window if the
// user left it open, so a failed step never leaves the test waiting on it.
// `ran`, when given, is set once `user` has run.
template <typename W>
void WhenWindowShows(std::function<void(W&)> user, bool* ran = nullptr)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, user = std::move(user), ran] {
        W* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = dynamic_cast<W*>(widget); found && found->isVisible())
                window = found;
        }
        if (!window)
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<QWidget> guard(window);
        user(*window);
        if (ran)
            *ran = true;
        if (guard)
            guard->close();
    });
    poll->start();
}
