#include "common/UserQuestions.h"

#include "common/StringTable.h"

int UserQuestions::AskYesNoCancel(int stringId)
{
    UserQuestions* questions = Get();
    if (!questions)
        return kCancel;
    const int answer = questions->Ask(stringId, LoadString(static_cast<unsigned>(stringId)), Buttons::YesNoCancel);
    return answer == kYes || answer == kNo ? answer : kCancel;
}

bool UserQuestions::AskOkCancel(int stringId)
{
    UserQuestions* questions = Get();
    return questions
           && questions->Ask(stringId, LoadString(static_cast<unsigned>(stringId)), Buttons::OkCancel) == kOk;
}
