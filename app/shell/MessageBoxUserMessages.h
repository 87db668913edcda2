#pragma once

#include "common/UserMessages.h"

// The engine's warnings as message boxes over the window the user works in.
class MessageBoxUserMessages : public UserMessages {
protected:
    void ShowWarningBox(const QString& text) override;
    void ShowPlainBox(const QString& text) override;
};
