#pragma once

class QTimer;

// The delayed work of a pane (a page switch, a list reload) that must not
// start while long work holds the program busy (BusyScope): its timer's
// handler asks first, and when the program is busy starts nothing; the timer
// then starts again once the work has ended, so the work is put off, never
// dropped. Interface thread only.
class IdleRetry {
public:
    // `timer` must outlive this object.
    explicit IdleRetry(QTimer& timer);
    ~IdleRetry();
    IdleRetry(const IdleRetry&) = delete;
    IdleRetry& operator=(const IdleRetry&) = delete;

    // True while the program is busy: the handler returns at once, and the
    // timer starts again when the work ends.
    bool PutOffWhileBusy();

private:
    QTimer& timer_;
    bool waiting_ = false;
    int listener_ = 0;
};
