/*
 * Shows a message and a bar while long work runs, and keeps the window responsive in one of two
 * ways. Work on a worker reports through a queued sink while events run in RunOnWorker; work on
 * the window's own thread calls the setters directly and Pump between steps. CreateModeless comes
 * first, as it makes the native window and places it.
 */
#include "widgets/CFLDlgSaveProgress.h"

#include "widgets/WorkerHandOff.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>

namespace {

// The window as work on a worker reports to it: every call becomes a
// queued call on the window's thread.
class QueuedProgressSink : public platform::ProgressSink {
public:
    // The sink keeps a bare reference, so the window must outlive the work.
    explicit QueuedProgressSink(CFLDlgSaveProgress& window) : window_(window) {}

    void SetRange(int range) override
    {
        QMetaObject::invokeMethod(&window_, [w = &window_, range] { w->SetRange(range); }, Qt::QueuedConnection);
    }
    void SetPosition(int position) override
    {
        QMetaObject::invokeMethod(
            &window_, [w = &window_, position] { w->SetPosition(position); }, Qt::QueuedConnection);
    }
    void SetText(const std::string& text) override
    {
        // The text is copied into the call, which may run after the worker's string is gone.
        QMetaObject::invokeMethod(&window_, [w = &window_, text] { w->SetText(text); }, Qt::QueuedConnection);
    }
    // The window's own loop runs meanwhile.
    void Pump() override {}

private:
    CFLDlgSaveProgress& window_;
};

}  // namespace

CFLDlgSaveProgress::CFLDlgSaveProgress(QWidget* parent)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      parent_(parent), message_(new QLabel(this)), bar_(new QProgressBar(this)), layout_(new QVBoxLayout(this))
{
    setWindowTitle(QStringLiteral("Taak"));
    setModal(false);
    message_->setMinimumWidth(480);
    message_->setWordWrap(true);
    bar_->setTextVisible(false);
    layout_->addWidget(message_);
    layout_->addWidget(bar_);
}

CFLDlgSaveProgress::~CFLDlgSaveProgress() = default;

bool CFLDlgSaveProgress::CreateModeless(bool show)
{
    // Forces the native window into being; before the first show windowHandle() would otherwise be
    // null and no transient parent could be set.
    winId();
    QWindow* window = windowHandle();
    if (!window)
        return false;
    if (parent_ && parent_->window()->windowHandle())
        window->setTransientParent(parent_->window()->windowHandle());
    // Modal without a loop of its own: the owner's Pump runs the events, and
    // every other window of the program refuses input meanwhile.
    setWindowModality(Qt::ApplicationModal);
    // The size must be settled first, since centring measures rect().
    adjustSize();
    CentreOverParent();
    if (show)
        QDialog::show();
    return true;
}

void CFLDlgSaveProgress::CentreOverParent()
{
    QRect over;
    if (parent_)
        over = parent_->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    // A 500 x 100 window has its centre at (249, 49), so over a centre of (500, 400) it moves to
    // (251, 351).
    if (over.isValid())
        move(over.center() - rect().center());
}

void CFLDlgSaveProgress::SetRange(int range)
{
    // A range of 0 to 0 would turn the bar into Qt's busy indicator.
    if (range == 0)
        return;
    bar_->setRange(0, range);
    bar_->setValue(0);
}

void CFLDlgSaveProgress::SetPosition(int position)
{
    bar_->setValue(position);
    // Paints without waiting for the event loop, so the bar moves even between two Pumps.
    bar_->repaint();
}

void CFLDlgSaveProgress::SetText(const std::string& text)
{
    message_->setText(QString::fromStdString(text));
    message_->repaint();
}

void CFLDlgSaveProgress::Pump()
{
    QEventLoop loop;
    // The zero timer ends only this local loop, which would otherwise wait for ever.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

int CFLDlgSaveProgress::RunOnWorker(const std::function<int(platform::ProgressSink&)>& work)
{
    QueuedProgressSink sink(*this);
    int result = 0;
    const std::exception_ptr failure = WorkerHandOff::RunWhileEventsRun([&] { result = work(sink); }, *this);
    // The reports still queued reach the window before its owner goes on.
    QCoreApplication::sendPostedEvents(this);
    // Thrown only after the queued reports are delivered, so the last message is shown before the
    // owner handles the failure.
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

QString CFLDlgSaveProgress::Text() const { return message_->text(); }

// Only the owner ends the window.
void CFLDlgSaveProgress::reject() {}

void CFLDlgSaveProgress::closeEvent(QCloseEvent* event) { event->ignore(); }
