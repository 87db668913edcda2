#pragma once

#include <utility>

class CFLJobController;

// The one palette of a kind in the process. Its owner is its Qt parent, the
// main window it floats above (PaletteHost): it goes with that window, or
// earlier when deleted, and this slot forgets it then. The palette works on
// the job controller it was made for, which outlives the main window.
//
// A palette derives from it with itself as `Palette` and befriends it, so
// that only Create and ShowInstance make one.
template <typename Palette>
class OnePalette {
public:
    // Makes the palette hidden unless it exists; the arguments go to its
    // constructor (the controller first). Returns the one palette.
    template <typename... Args>
    static Palette* Create(CFLJobController& controller, Args&&... args)
    {
        if (!instance_)
            instance_ = new Palette(controller, std::forward<Args>(args)...);
        return instance_;
    }
    // Creates the palette on first use, shows it and returns it.
    static Palette* ShowInstance(CFLJobController& controller)
    {
        Palette* palette = Create(controller);
        palette->show();
        return palette;
    }
    // NULL until created and again once destroyed.
    static Palette* GetExisting() { return instance_; }

protected:
    OnePalette() = default;
    ~OnePalette() { instance_ = nullptr; }

private:
    inline static Palette* instance_ = nullptr;
};
