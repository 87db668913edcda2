/*
 * Two tables check how Qt's mouse and keyboard values become the numbers that the editing modes
 * work with. One covers button and modifier flags, the other virtual key codes, and both include
 * input that must come out as 0.
 */
#include "app/view/ModeInput.h"

#include <gtest/gtest.h>

namespace {

TEST(ModeInputTest, ButtonsAndModifiersBecomeTheModesKeyFlags)
{
    // Flags are combined bit by bit: left button 0x1, Shift 0x4 and Control 0x8 together give 0xD.
    const struct {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        unsigned flags;
    } rows[] = {
        {Qt::NoButton, Qt::NoModifier, 0},
        {Qt::LeftButton, Qt::NoModifier, 0x1},
        {Qt::RightButton, Qt::NoModifier, 0x2},
        {Qt::MiddleButton, Qt::NoModifier, 0x10},
        {Qt::LeftButton | Qt::RightButton, Qt::NoModifier, 0x3},
        {Qt::NoButton, Qt::ShiftModifier, 0x4},
        {Qt::NoButton, Qt::ControlModifier, 0x8},
        {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, 0xD},
        // Keys the modes do not know of add nothing.
        {Qt::BackButton, Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ModeKeyFlags(row.buttons, row.modifiers), row.flags) << row.flags;
}

TEST(ModeInputTest, KeysBecomeTheModesVirtualKeysAndOthersAreNotPassed)
{
    // Letters and digits become their own character codes, and Return and Enter share 0x0D. A
    // result of 0 means that the key is not passed on.
    const struct {
        int key;
        unsigned virtualKey;
    } rows[] = {
        {Qt::Key_Left, 0x25},   {Qt::Key_Up, 0x26},     {Qt::Key_Right, 0x27},  {Qt::Key_Down, 0x28},
        {Qt::Key_Delete, 0x2E}, {Qt::Key_Shift, 0x10},  {Qt::Key_Control, 0x11}, {Qt::Key_Escape, 0x1B},
        {Qt::Key_Return, 0x0D}, {Qt::Key_Enter, 0x0D},  {Qt::Key_Backspace, 0x08}, {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},       {Qt::Key_0, '0'},       {Qt::Key_9, '9'},
        // Not passed: function, paging, editing and punctuation keys.
        {Qt::Key_F5, 0},        {Qt::Key_PageDown, 0},  {Qt::Key_Home, 0},      {Qt::Key_Tab, 0},
        {Qt::Key_Insert, 0},    {Qt::Key_Space, 0},     {Qt::Key_Comma, 0},     {Qt::Key_Alt, 0},
        {Qt::Key_Adiaeresis, 0},
    };
    // The key is printed in hexadecimal on failure, the form in which Qt lists its key values.
    for (const auto& row : rows)
        EXPECT_EQ(ModeVirtualKey(row.key), row.virtualKey) << std::hex << row.key;
}

}  // namespace
