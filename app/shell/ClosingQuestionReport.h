#pragma once

#include <QObject>
#include <QTimer>

namespace platform {
class SingleInstance;
}

// While this copy closes, tells starts that wait for it where the question
// it asks the user stands (the modal window then up, or none), so that
// their box never covers it, and whether that window asks at all or shows
// the save's progress. The question is looked for rather than announced:
// it is whichever window the close puts up, the save question, the save's
// progress or any message of the save that follows.
class ClosingQuestionReport : public QObject {
    Q_OBJECT

public:
    explicit ClosingQuestionReport(platform::SingleInstance& instance);

    void Start();
    // The close was cancelled or has ended.
    void Stop();

private:
    void Look();

    platform::SingleInstance& instance_;
    QTimer look_;
};
