#pragma once

#include <string>

namespace platform {

// A progress window as long operations drive it: a bar with a range and a
// position, one line of text, and a chance for the user interface to repaint
// between steps. The user interface implements it; the engine never shows a
// window itself.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    // The bar runs from 0 to `range`.
    virtual void SetRange(int range) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void SetText(const std::string& text) = 0;
    // Lets the thread's pending events run, so windows repaint while their
    // owner is disabled.
    virtual void Pump() = 0;
};

}  // namespace platform
