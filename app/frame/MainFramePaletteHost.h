#pragma once

#include "dialogs/palettes/PaletteHost.h"

class CMainFrame;

// The main frame as the property palettes see it; registered while the frame
// lives.
class MainFramePaletteHost : public PaletteHost {
public:
    explicit MainFramePaletteHost(CMainFrame& frame);
    ~MainFramePaletteHost() override;
    MainFramePaletteHost(const MainFramePaletteHost&) = delete;
    MainFramePaletteHost& operator=(const MainFramePaletteHost&) = delete;

    QWidget* GetOwnerWindow() const override;
    int AlignToWorkPalette(QRect* rect) const override;
    bool IsOnScreen(const QRect& rect) const override;

private:
    CMainFrame& frame_;
};
