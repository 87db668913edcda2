/*
 * Stands in for the controller's editing modes, so that a test can see which inputs reach a mode
 * and which modes are requested. While a factory object lives it is the installed one; it builds a
 * recording mode per request, keeps a plain pointer to the latest, and counts the modes that are
 * destroyed. Inputs end up as text lines in the mode, so tests must read them while that mode is
 * alive.
 */
#pragma once

#include "model/CFLJobController.h"
#include "model/modes/CFLAbstractMode.h"
#include "model/modes/CFLModeFactory.h"

#include <string>
#include <vector>

// A mode that writes down every input it receives and answers 7 to each.
class FakeMode : public CFLAbstractMode {
public:
    static constexpr int kAnswer = 7;

    // The counter is borrowed and may be null; otherwise it must outlive the mode, because the
    // destructor writes to it.
    FakeMode(CFLJobController* controller, int id, int* destroyed)
        : CFLAbstractMode(controller)
        , modeId(id)
        , destroyed_(destroyed)
    {
    }
    ~FakeMode() override
    {
        if (destroyed_)
            ++*destroyed_;
    }

    int OnLButtonDown(unsigned flags, int x, int y) override { return Log("LDown", flags, x, y); }
    int OnLButtonUp(unsigned flags, int x, int y) override { return Log("LUp", flags, x, y); }
    int OnRButtonDown(unsigned flags, int x, int y) override { return Log("RDown", flags, x, y); }
    int OnRButtonUp(unsigned flags, int x, int y) override { return Log("RUp", flags, x, y); }
    int OnMouseMove(unsigned flags, int x, int y) override { return Log("Move", flags, x, y); }
    int OnDrag(unsigned flags, const CFLPoint& start, const CFLPoint& current) override
    {
        // The start point becomes part of the name, ahead of the flags. A drag from (1, 2) to (5,
        // 6) with flags 1 is logged as "Drag 1 2 1 5 6".
        return Log("Drag " + std::to_string(start.x) + " " + std::to_string(start.y), flags, current.x,
                   current.y);
    }
    // The key takes the place of x, and y is 0: key 65 with flags 0 gives "KeyDown 0 65 0".
    int OnKeyDown(unsigned key, unsigned flags) override { return Log("KeyDown", flags, int(key), 0); }
    int OnKeyUp(unsigned key, unsigned flags) override { return Log("KeyUp", flags, int(key), 0); }

    CFLJobController* GetController() const { return controller_; }
    // Puts the mode into a drag without any mouse input.
    void BeginDrag(CFLPoint start)
    {
        dragStart_ = start;
        dragging_ = true;
    }

    int modeId;
    std::vector<std::string> calls;

private:
    int Log(const std::string& what, unsigned flags, int x, int y)
    {
        calls.push_back(what + " " + std::to_string(flags) + " " + std::to_string(x) + " "
                        + std::to_string(y));
        return kAnswer;
    }

    int* destroyed_;
};

// Makes a FakeMode for every id it is asked for and remembers the last one.
class FakeModeFactory : public CFLModeFactory {
public:
    FakeModeFactory() { previous_ = Install(this); }
    // The modes it made count their destruction here, so none may outlive
    // it: the controller ends its mode and job with the factory.
    ~FakeModeFactory() override
    {
        if (CFLJobController* controller = CFLJobController::GetInstance())
            controller->EndEditing();
        // Put back last, after editing has ended, so that the modes are gone before the counter
        // they write to.
        Install(previous_);
    }

    std::unique_ptr<CFLAbstractMode> CreateMode(int modeId, CFLJobController* controller) override
    {
        // Noted before the refusal, so refused requests are listed too.
        requested.push_back(modeId);
        if (refuse)
            return nullptr;
        auto mode = std::make_unique<FakeMode>(controller, modeId, &destroyed);
        last = mode.get();
        return mode;
    }

    std::vector<int> requested;
    // Not owned: the caller of CreateMode holds the mode, and this pointer dangles once that mode
    // is destroyed. A refused request leaves it unchanged.
    FakeMode* last = nullptr;
    int destroyed = 0;
    bool refuse = false;

private:
    CFLModeFactory* previous_ = nullptr;
};
