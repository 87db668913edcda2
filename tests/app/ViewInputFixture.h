#pragma once

// The editing view of ViewFixture with a mode of the test's own: it writes
// down every input the controller hands it and answers as the test says.

#include "ViewFixture.h"

#include "model/modes/CFLAbstractMode.h"
#include "model/modes/CFLModeFactory.h"

#include <QTest>

#include <string>
#include <vector>

namespace apptest {

class ScriptedMode : public CFLAbstractMode {
public:
    using CFLAbstractMode::CFLAbstractMode;

    int OnLButtonDown(unsigned flags, int x, int y) override { return Log("LDown", flags, x, y); }
    int OnLButtonDblClk(unsigned flags, int x, int y) override { return Log("LDbl", flags, x, y); }
    int OnLButtonUp(unsigned flags, int x, int y) override
    {
        Log("LUp", flags, x, y);
        return releaseAnswer;
    }
    int OnRButtonDown(unsigned flags, int x, int y) override { return Log("RDown", flags, x, y); }
    int OnRButtonUp(unsigned flags, int x, int y) override { return Log("RUp", flags, x, y); }
    int OnMouseMove(unsigned flags, int x, int y) override { return Log("Move", flags, x, y); }
    int OnDrag(unsigned flags, const CFLPoint&, const CFLPoint& current) override
    {
        return Log("Drag", flags, current.x, current.y);
    }
    int OnKeyDown(unsigned key, unsigned flags) override { return Log("KeyDown", flags, int(key), 0); }
    int OnKeyUp(unsigned key, unsigned flags) override { return Log("KeyUp", flags, int(key), 0); }

    void StartDrag() { dragging_ = true; }

    // What reached the mode: "LDown 1 2000 3000" (flags, x, y); keys as
    // "KeyDown 8 39 0" (flags, virtual key).
    std::vector<std::string> calls;
    int releaseAnswer = 1;

private:
    int Log(const char* what, unsigned flags, int x, int y)
    {
        calls.push_back(std::string(what) + " " + std::to_string(flags) + " " + std::to_string(x) + " "
                        + std::to_string(y));
        return 1;
    }
};

// Makes a ScriptedMode for every mode id while it is installed.
class ScriptedModes : public CFLModeFactory {
public:
    std::unique_ptr<CFLAbstractMode> CreateMode(int, CFLJobController* controller) override
    {
        auto mode = std::make_unique<ScriptedMode>(controller);
        last = mode.get();
        return mode;
    }
    ScriptedMode* last = nullptr;
};

class ViewInputFixture : public ViewFixture {
protected:
    void TearDown() override
    {
        ViewFixture::TearDown();
        if (installed_)
            CFLModeFactory::Install(previous_);
    }

    // The job's mode becomes a ScriptedMode.
    ScriptedMode* UseScriptedMode()
    {
        previous_ = CFLModeFactory::Install(&modes_);
        installed_ = true;
        // A mode id other than the edit mode the job starts in, so a mode is made.
        EXPECT_EQ(Controller()->SetMode(64), 1);
        return modes_.last;
    }

    QWidget* ClientArea() const { return View()->viewport(); }
    static std::string Call(const char* what, unsigned flags, FlPoint p)
    {
        return std::string(what) + " " + std::to_string(flags) + " " + std::to_string(p.x) + " "
               + std::to_string(p.y);
    }

    // A move with the buttons the test names held, as the window system
    // delivers it.
    void MoveTo(QPoint point, Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent move(QEvent::MouseMove, point, ClientArea()->mapToGlobal(point), Qt::NoButton, held, modifiers);
        QCoreApplication::sendEvent(ClientArea(), &move);
    }

    ScriptedModes modes_;

private:
    CFLModeFactory* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace apptest
