/*
 * Keeps the main window disabled behind a modeless progress window for the object's lifetime,
 * while the owner's page loop drives it. When that window cannot be created the output can still
 * run: the main window stays enabled, Stop is never reported and Sink gives nullptr.
 */
#include "app/output/OutputProgress.h"

#include "app/AppStringIds.h"
#include "app/frame/CMainFrame.h"
#include "common/StringTable.h"
#include "dialogs/CFLDlgProgressWithCancel.h"

OutputProgress::OutputProgress(CMainFrame& frame, int captionId, int pageCount)
    : frame_(frame), captionId_(captionId), window_(std::make_unique<CFLDlgProgressWithCancel>(&frame))
{
    if (!window_->CreateModeless(true)) {
        window_.reset();
        return;
    }
    frame_.setEnabled(false);
    window_->setEnabled(true);
    window_->SetRange(pageCount);
    window_->setWindowTitle(LoadString(static_cast<unsigned>(captionId_)));
    window_->SetText(LoadString(kStringConverting).toStdString());
}

OutputProgress::~OutputProgress()
{
    // Enabled before the progress window goes, since Windows would otherwise pass activation to
    // another program's window while this one is still disabled.
    frame_.setEnabled(true);
    window_.reset();
    frame_.FocusEditView();
}

bool OutputProgress::PumpAndIsCancelled()
{
    if (!window_)
        return false;
    window_->Pump();
    return window_->IsCancelled();
}

void OutputProgress::Pump()
{
    if (window_)
        window_->Pump();
}

void OutputProgress::ShowPage(int page, int count)
{
    if (!window_)
        return;
    window_->setWindowTitle(
        QStringLiteral("%1 - (%2/%3)").arg(LoadString(static_cast<unsigned>(captionId_))).arg(page).arg(count));
    window_->SetText(LoadString(kStringConverting).toStdString());
}

platform::ProgressSink* OutputProgress::Sink() const { return window_.get(); }
