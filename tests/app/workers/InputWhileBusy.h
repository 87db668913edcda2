#pragma once

// What a user does to the editor while long work runs: each time a timer
// fires and finds the program busy, a drag across the page, the Delete key
// on the page and the photo palette's refresh of its marks, as a change of
// the job would ask for it.

#include "app/frame/CMainFrame.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "app/palettes/PhotoPalettePage.h"
#include "app/view/CFolimoView.h"
#include "common/BusyScope.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <functional>

namespace apptest {

class InputWhileBusy {
public:
    // The drag goes from `from` to `to`, points of the view's client area.
    InputWhileBusy(CMainFrame& frame, QPoint from, QPoint to)
        : frame_(frame), from_(from), to_(to)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    }

    // Runs on every tick while the program is busy, after the input.
    void Also(std::function<void()> also) { also_ = std::move(also); }
    void Start() { timer_.start(1); }
    void Stop() { timer_.stop(); }
    // Ticks that found the program busy and tried all three.
    int Tried() const { return tried_; }

private:
    void Tick()
    {
        if (!BusyScope::IsBusy())
            return;
        ++tried_;
        CFolimoView* view = frame_.GetEditView();
        QWidget* page = view->viewport();
        QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, from_);
        QMouseEvent move(QEvent::MouseMove, to_, page->mapToGlobal(to_), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(page, &move);
        QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, to_);
        QTest::keyClick(view, Qt::Key_Delete);
        if (CFLDlgWorkPalette* palette = frame_.WorkPalette())
            palette->GetPhotoPage()->RefreshUsedMarks();
        if (also_)
            also_();
    }

    CMainFrame& frame_;
    QPoint from_;
    QPoint to_;
    QTimer timer_;
    std::function<void()> also_;
    int tried_ = 0;
};

}  // namespace apptest
