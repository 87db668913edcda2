#include "library/selection/CFLFrmModalWnd.h"

#include "platform/system/Screen.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

constexpr int kModalCannotRun = -1;

// A title, a close and a maximise button, and no minimise button: a window
// minimised while the rest of the program is blocked would leave the user
// nothing to click.
constexpr Qt::WindowFlags kModalFrameFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                                             | Qt::WindowCloseButtonHint;

// The work area of the screen the point lies on, the primary screen's when it
// lies on none.
QRect WorkAreaAt(const QPoint& point)
{
    const std::vector<platform::ScreenArea> screens = platform::GetScreenAreas();
    for (const platform::ScreenArea& screen : screens) {
        if (screen.geometry.contains(point))
            return screen.workArea;
    }
    return screens.empty() ? QRect() : screens.front().workArea;
}

// Centred on the owner and then moved, not shrunk, into the work area as far
// as it fits, so that no title bar ends up off the screen.
QRect CentredOnOwner(const QSize& size, const QRect& owner, const QRect& workArea)
{
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(owner.center());
    if (workArea.isEmpty())
        return rect;
    rect.moveRight(std::min(rect.right(), workArea.right()));
    rect.moveBottom(std::min(rect.bottom(), workArea.bottom()));
    rect.moveLeft(std::max(rect.left(), workArea.left()));
    rect.moveTop(std::max(rect.top(), workArea.top()));
    return rect;
}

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
    if (!testAttribute(Qt::WA_Moved))
        CentreOnOwner();
    setWindowModality(Qt::ApplicationModal);
    QWidget* ownerWindow = owner_->window();
    if (ownerWindow->isVisible() && ownerWindow->windowHandle()) {
        // Kept above its owner by the window manager.
        winId();
        windowHandle()->setTransientParent(ownerWindow->windowHandle());
    }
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

void CFLFrmModalWnd::CentreOnOwner()
{
    QWidget* ownerWindow = owner_->window();
    const QSize size = frameGeometry().size();
    // A hidden owner has no place on the screen worth following.
    if (!ownerWindow->isVisible() || ownerWindow->isMinimized()) {
        const QRect workArea = WorkAreaAt(ownerWindow->frameGeometry().center());
        move(platform::CentredIn(size, workArea).topLeft());
        return;
    }
    const QRect ownerFrame = ownerWindow->frameGeometry();
    move(CentredOnOwner(size, ownerFrame, WorkAreaAt(ownerFrame.center())).topLeft());
}
