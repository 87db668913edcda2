#pragma once

// The one palette of a kind in the process: made on first use, forgotten
// when its window goes (at the latest with the main window). A palette
// derives from it with itself as `Palette` and befriends it, so that only
// ShowInstance makes one.
template <typename Palette>
class OnePalette {
public:
    // Creates the palette on first use, shows it and returns it.
    static Palette* ShowInstance()
    {
        if (!instance_)
            instance_ = new Palette;
        instance_->show();
        return instance_;
    }
    // NULL until created and again once destroyed.
    static Palette* GetExisting() { return instance_; }

protected:
    OnePalette() = default;
    ~OnePalette() { instance_ = nullptr; }

private:
    inline static Palette* instance_ = nullptr;
};
