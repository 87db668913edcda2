#pragma once

class QWidget;

// The window a message box belongs over: the modal dialog the user works in,
// else the active window; NULL when the program shows none.
QWidget* MessageBoxParent();
