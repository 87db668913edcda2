#pragma once

#include "common/UserQuestions.h"

// The program's questions as message boxes over the window the user works
// in.
class MessageBoxUserQuestions : public UserQuestions {
protected:
    int Ask(int stringId, const QString& text, Buttons buttons) override;
};
