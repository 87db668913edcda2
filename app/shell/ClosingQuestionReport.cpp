#include "app/shell/ClosingQuestionReport.h"

#include "app/shell/ClosingCopyWait.h"
#include "platform/ProgressSink.h"
#include "platform/system/SingleInstance.h"

#include <QApplication>
#include <QWidget>

ClosingQuestionReport::ClosingQuestionReport(platform::SingleInstance& instance) : instance_(instance)
{
    // As often as a waiting start looks: a question the user moves is
    // followed within that time.
    look_.setInterval(ClosingCopyWait::kLookIntervalMs);
    connect(&look_, &QTimer::timeout, this, &ClosingQuestionReport::Look);
}

void ClosingQuestionReport::Start()
{
    // The question goes up in the close that follows: looking from its
    // first turn of events on finds it as it shows.
    look_.start();
}

void ClosingQuestionReport::Stop()
{
    look_.stop();
    instance_.SetClosingQuestion(QRect());
}

void ClosingQuestionReport::Look()
{
    const QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible()) {
        instance_.SetClosingQuestion(QRect());
        return;
    }
    // A window that reports progress (the save's) shows this copy at work:
    // it waits for no answer, and a waiting start says so.
    instance_.SetClosingQuestion(window->frameGeometry(), !dynamic_cast<const platform::ProgressSink*>(window));
}
