#pragma once

#include <Qt>

// What the editing modes understand of the mouse and the keyboard: the key
// flags of a button or key message and the virtual key codes of the keys they
// react to.
inline constexpr unsigned kModeFlagLeft = 0x1;
inline constexpr unsigned kModeFlagRight = 0x2;
inline constexpr unsigned kModeFlagShift = 0x4;
inline constexpr unsigned kModeFlagControl = 0x8;
inline constexpr unsigned kModeFlagMiddle = 0x10;

inline constexpr unsigned kModeKeyBackspace = 0x08;
inline constexpr unsigned kModeKeyReturn = 0x0D;
inline constexpr unsigned kModeKeyShift = 0x10;
inline constexpr unsigned kModeKeyControl = 0x11;
inline constexpr unsigned kModeKeyEscape = 0x1B;
inline constexpr unsigned kModeKeyLeft = 0x25;
inline constexpr unsigned kModeKeyUp = 0x26;
inline constexpr unsigned kModeKeyRight = 0x27;
inline constexpr unsigned kModeKeyDown = 0x28;
inline constexpr unsigned kModeKeyDelete = 0x2E;

// The buttons held and the modifiers as the modes' key flags.
unsigned ModeKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The modes' virtual key of a Qt key: arrows, Delete, Shift, Ctrl, Escape,
// Return (either key), Backspace, letters and digits; 0 for every other key,
// which the modes are not given.
unsigned ModeVirtualKey(int qtKey);
