#pragma once

#include "model/modes/ModeKeys.h"

#include <Qt>

// The buttons held and the modifiers as the modes' key flags.
unsigned ModeKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The modes' virtual key of a Qt key: arrows, Delete, Shift, Ctrl, Escape,
// Return (either key), Backspace, letters and digits; 0 for every other key,
// which the modes are not given.
unsigned ModeVirtualKey(int qtKey);
