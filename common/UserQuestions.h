#pragma once

#include "common/RegisteredService.h"

#include <QString>

#include <string>
#include <vector>

// Questions the dialogs and the shell put to the user, each a string-table
// entry with a fixed set of buttons. The shell registers the message-box
// implementation at start-up; without one every question is cancelled, so
// nothing is replaced or thrown away unasked.
class UserQuestions : public RegisteredService<UserQuestions> {
public:
    // The answers, as message boxes give them.
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;

    // CautiousOkCancel: a warning, Cancel the default answer.
    enum class Buttons { OkCancel, YesNo, YesNoCancel, CautiousOkCancel };

    virtual ~UserQuestions() = default;

    // kYes, kNo or kCancel.
    static int AskYesNoCancel(int stringId);
    // True for Yes.
    static bool AskYesNo(int stringId);
    // True for OK.
    static bool AskOkCancel(int stringId);
    // True for OK; Enter answers Cancel.
    static bool AskCautiousOkCancel(int stringId);
    // The same for a text (string `stringId`, else `fallback`) whose "%1"
    // becomes the paths, one a line: the question names what it is about.
    static bool AskCautiousOkCancelNaming(int stringId, const char* fallback, const std::vector<std::string>& paths);

protected:
    // Shows the text (string `stringId`) with the buttons; one of the
    // answers above.
    virtual int Ask(int stringId, const QString& text, Buttons buttons) = 0;

private:
    static bool AnsweredOk(int stringId, Buttons buttons);
};
