#include "library/selection/CFLFrmModalWnd.h"

#include "platform/system/Screen.h"
#include "platform/system/WindowFrame.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QWindow>

namespace {

constexpr int kModalCannotRun = -1;

// A title, a close and a maximise button, and no minimise button: a window
// minimised while the rest of the program is blocked would leave the user
// nothing to click.
constexpr Qt::WindowFlags kModalFrameFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                                             | Qt::WindowCloseButtonHint;

// The owner comes back to the front when the window has gone. An owner the
// caller hid meanwhile (the new-job dialog hides itself while the window runs)
// is left alone: Qt activates a window when it is shown, so the caller's own
// show() brings it to the front.
void ReactivateOwner(QWidget* owner)
{
    if (!owner->isVisible())
        return;
    owner->raise();
    owner->activateWindow();
}

}  // namespace

CFLFrmModalWnd::CFLFrmModalWnd() : CFLFrmModalWnd(nullptr) {}

CFLFrmModalWnd::CFLFrmModalWnd(QWidget* owner) : QWidget(nullptr, kModalFrameFlags), owner_(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CFLFrmModalWnd::~CFLFrmModalWnd() = default;

int CFLFrmModalWnd::RunModal()
{
    // From here on this function deletes the object itself, before it returns,
    // whatever happens: a deferred delete from a close would strike while the
    // loop below still runs on this object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (!owner_ || !CreateModalFrame()) {
        // The owner was never blocked, so it takes input as before.
        delete this;
        return kModalCannotRun;
    }
    setWindowModality(Qt::ApplicationModal);
    // The platform window, and with it the frame where the platform knows it
    // before showing, exists from here on.
    winId();
    QWidget* ownerWindow = owner_->window();
    // Kept above its owner by the window manager.
    if (ownerWindow->isVisible() && ownerWindow->windowHandle())
        windowHandle()->setTransientParent(ownerWindow->windowHandle());
    PlaceFrame();
    // show() keeps the state CreateModalFrame restored, maximised included.
    show();
    raise();
    activateWindow();

    QEventLoop loop;
    loop_ = &loop;
    const int result = loop.exec();
    loop_ = nullptr;

    const QPointer<QWidget> owner = owner_;
    delete this;
    if (owner)
        ReactivateOwner(owner);
    return result;
}

bool CFLFrmModalWnd::CreateModalFrame() { return false; }

void CFLFrmModalWnd::closeEvent(QCloseEvent* event)
{
    if (loop_) {
        // RunModal removes the window once its loop has ended. The first close
        // gives the answer; one more while the loop winds down changes nothing.
        event->ignore();
        if (loop_->isRunning())
            loop_->exit(modalResult_);
        return;
    }
    QWidget::closeEvent(event);
}

void CFLFrmModalWnd::PlaceNormal(const QRect& normal, bool positionStored, bool maximised)
{
    normal_ = normal;
    positionStored_ = positionStored;
    maximised_ = maximised;
    // The panes are laid out at that size meanwhile.
    resize(normal.size());
}

void CFLFrmModalWnd::PlaceFrame()
{
    QWidget* ownerWindow = owner_->window();
    // A hidden owner has no place on the screen worth following: the window
    // goes to the middle of the owner's screen instead.
    const QRect ownerFrame = ownerWindow->frameGeometry();
    const bool followsOwner = ownerWindow->isVisible() && !ownerWindow->isMinimized();
    platform::PlaceWindowFrame(*this, normal_, positionStored_,
                               followsOwner ? ownerFrame : platform::ScreenAreaAt(ownerFrame.center()).workArea);
    if (maximised_)
        setWindowState(windowState() | Qt::WindowMaximized);
}
