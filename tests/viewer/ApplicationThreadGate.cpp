#include "ApplicationThreadGate.h"

#include <QCoreApplication>
#include <QMetaObject>

ApplicationThreadGate& ApplicationThreadGate::Instance()
{
    static ApplicationThreadGate* gate = [] {
        auto* made = new ApplicationThreadGate;
        made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    return *gate;
}

void ApplicationThreadGate::Wait()
{
    std::unique_lock lock(mutex_);
    const long ticket = ++posted_;
    QMetaObject::invokeMethod(this, "Open", Qt::QueuedConnection);
    // Events are handled in the order posted: this one's turn has come once
    // as many have been handled.
    opened_.wait(lock, [&] { return handled_ >= ticket; });
}

void ApplicationThreadGate::Open()
{
    std::lock_guard lock(mutex_);
    ++handled_;
    opened_.notify_all();
}
