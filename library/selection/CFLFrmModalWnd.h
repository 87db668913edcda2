#pragma once

#include <QPointer>
#include <QWidget>

class QCloseEvent;
class QEventLoop;

// The base of the selection windows: a top-level window with its own panes
// that its caller runs like a modal dialog. The caller makes it with new, calls
// RunModal once, reads the answer and never touches the object again:
// RunModal deletes it before returning, on every path, so whatever a derived
// destructor reports reaches the caller before RunModal's answer does.
//
// While it runs the window is application-modal, so the owner and the main
// window take no input, also after a dialog opened from this window has
// closed; Qt blocks them without greying them.
class CFLFrmModalWnd : public QWidget {
public:
    // Without an owner RunModal cannot run and answers -1.
    CFLFrmModalWnd();
    explicit CFLFrmModalWnd(QWidget* owner);
    ~CFLFrmModalWnd() override;

    CFLFrmModalWnd(const CFLFrmModalWnd&) = delete;
    CFLFrmModalWnd& operator=(const CFLFrmModalWnd&) = delete;

    // The modal result the window held when it was closed (2 unless a derived
    // window set another), or -1 when there is no owner or CreateModalFrame
    // failed. The object is deleted when this returns.
    int RunModal();

protected:
    // Builds the window's panes and hands its stored placement to
    // PlaceNormal. The base builds nothing and answers false.
    virtual bool CreateModalFrame();

    // Where the window goes when RunModal shows it: at `normal` (its inside,
    // as normalGeometry gives it) when a position was stored, else that size
    // centred on the owner; either way the whole frame, title bar included,
    // is kept on the screen, shrunk to it where needed. The minimum size
    // set before RunModal is the whole frame's, as a window manager counts
    // it. A maximised window shows maximised over that normal place.
    void PlaceNormal(const QRect& normal, bool positionStored, bool maximised);

    // What RunModal answers when the window is closed; derived windows set 1
    // when the user chose.
    void SetModalResult(int result) { modalResult_ = result; }
    int ModalResult() const { return modalResult_; }
    QWidget* Owner() const { return owner_; }

    // Closing while RunModal's loop runs ends it with the modal result, and
    // RunModal then removes the window. A window closed before RunModal was
    // called goes with its window; from RunModal on, RunModal deletes it.
    void closeEvent(QCloseEvent* event) override;

private:
    // Places the frame as PlaceNormal asked, once the platform window exists
    // and its frame is known.
    void PlaceFrame();

    QPointer<QWidget> owner_;
    QRect normal_;
    bool positionStored_ = false;
    bool maximised_ = false;
    int modalResult_ = 2;  // closed without a choice
    QEventLoop* loop_ = nullptr;  // the running loop of RunModal, owned by it
};
