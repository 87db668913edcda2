/*
 * Drives one progress window through a run, from opening in the constructor to closing in the
 * destructor. Whether it opened is remembered once. Without a window the updates do nothing, while
 * the work still runs.
 */
#include "output/progress/OutputProgress.h"

#include "common/StringTable.h"
#include "output/OutputStringIds.h"
#include "output/progress/OutputProgressWindow.h"
#include "platform/ProgressSink.h"

OutputProgress::OutputProgress(OutputProgressWindow& window, int captionId, int pageCount)
    : window_(window), captionId_(captionId), open_(window_.Open())
{
    if (!open_)
        return;
    window_.Sink()->SetRange(pageCount);
    window_.SetTitle(LoadString(static_cast<unsigned>(captionId_)));
    window_.Sink()->SetText(LoadString(kStringConverting).toStdString());
}

// Called even when Open failed: Close copes with a window that is not open and still gives the
// page the keyboard.
OutputProgress::~OutputProgress() { window_.Close(); }

int OutputProgress::RunOnWorker(const std::function<int()>& work)
{
    return open_ ? window_.RunOnWorker(work) : work();
}

bool OutputProgress::PumpAndIsCancelled()
{
    if (!open_)
        return false;
    // Pumping first lets a press of Stop still waiting in the queue count in this answer.
    window_.Sink()->Pump();
    return window_.IsStopped();
}

void OutputProgress::Pump()
{
    if (open_)
        window_.Sink()->Pump();
}

void OutputProgress::ShowPage(int page, int count)
{
    if (!open_)
        return;
    window_.SetTitle(
        QStringLiteral("%1 - (%2/%3)").arg(LoadString(static_cast<unsigned>(captionId_))).arg(page).arg(count));
    window_.Sink()->SetText(LoadString(kStringConverting).toStdString());
}

platform::ProgressSink* OutputProgress::Sink() const { return open_ ? window_.Sink() : nullptr; }
