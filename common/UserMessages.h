#pragma once

#include "common/RegisteredService.h"

#include <QString>

#include <string>
#include <vector>

// Message boxes as the engine asks for them. The user interface registers
// one implementation at start-up; without it messages are only logged.
class UserMessages : public RegisteredService<UserMessages> {
public:
    virtual ~UserMessages() = default;

    // Shows the string-table entry `stringId`, or `fallback` when the table
    // has none, in a warning box with only an OK button.
    static void ShowWarning(int stringId, const char* fallback);
    // Shows a text made by the caller (string-table texts filled in) in the
    // same box.
    static void ShowWarningText(const QString& text);
    // ShowWarning with the paths, one a line, in the place of the text's %1.
    static void ShowWarningNaming(int stringId, const char* fallback, const std::vector<std::string>& paths);
    // Shows the string-table entry `stringId` with only an OK button and no
    // icon.
    static void ShowPlain(int stringId);

protected:
    virtual void ShowWarningBox(const QString& text) = 0;
    // An implementation without a box of its own for this shows the warning.
    virtual void ShowPlainBox(const QString& text) { ShowWarningBox(text); }
};
