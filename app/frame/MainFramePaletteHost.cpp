/*
 * Answers the property palettes' questions from the main frame, registering itself as their host
 * on construction.
 */
#include "app/frame/MainFramePaletteHost.h"

#include "app/frame/CMainFrame.h"

MainFramePaletteHost::MainFramePaletteHost(CMainFrame& frame) : frame_(frame) { Register(this); }

MainFramePaletteHost::~MainFramePaletteHost()
{
    // A host registered later stays in place when this one goes.
    if (Get() == this)
        Register(nullptr);
}

QWidget* MainFramePaletteHost::GetOwnerWindow() const { return &frame_; }

int MainFramePaletteHost::AlignToWorkPalette(QRect* rect) const { return frame_.AlignToWorkPalette(rect); }

bool MainFramePaletteHost::IsOnScreen(const QRect& rect) const { return CMainFrame::IsOnScreen(rect); }
