#pragma once

// What the editing modes understand of the mouse and the keyboard: the key
// flags of a button or key message and the virtual key codes of the keys they
// react to. The view window translates its input into these (app's
// ModeInput), the modes read them, and the view adapter answers which of the
// modifier keys is down by the same flags.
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
