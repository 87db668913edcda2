/*
 * Translates Qt's mouse buttons, modifiers and key codes into the flags and key codes the editing
 * modes take. Both functions are plain lookups without state, called by the view before it passes
 * an event on.
 */
#include "app/view/ModeInput.h"

unsigned ModeKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Flags combine freely; other buttons and modifiers, such as Alt, are dropped.
    unsigned flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= kModeFlagLeft;
    if (buttons & Qt::RightButton)
        flags |= kModeFlagRight;
    if (buttons & Qt::MiddleButton)
        flags |= kModeFlagMiddle;
    if (modifiers & Qt::ShiftModifier)
        flags |= kModeFlagShift;
    if (modifiers & Qt::ControlModifier)
        flags |= kModeFlagControl;
    return flags;
}

unsigned ModeVirtualKey(int qtKey)
{
    // Letters and digits have the same codes in both tables.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<unsigned>(qtKey);
    switch (qtKey) {
    case Qt::Key_Left:
        return kModeKeyLeft;
    case Qt::Key_Up:
        return kModeKeyUp;
    case Qt::Key_Right:
        return kModeKeyRight;
    case Qt::Key_Down:
        return kModeKeyDown;
    case Qt::Key_Delete:
        return kModeKeyDelete;
    case Qt::Key_Shift:
        return kModeKeyShift;
    case Qt::Key_Control:
        return kModeKeyControl;
    case Qt::Key_Escape:
        return kModeKeyEscape;
    // Enter on the numeric keypad has its own Qt code and is treated as Return.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kModeKeyReturn;
    case Qt::Key_Backspace:
        return kModeKeyBackspace;
    default:
        // Marks a key without a mode code; ForwardKey still passes it on, and the answer of OnKey
        // decides whether the event is accepted.
        return 0;
    }
}
