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

bool UserQuestions::AskYesNo(int stringId)
{
    UserQuestions* questions = Get();
    return questions && questions->Ask(stringId, LoadString(static_cast<unsigned>(stringId)), Buttons::YesNo) == kYes;
}

bool UserQuestions::AskOkCancel(int stringId)
{
    return AnsweredOk(stringId, Buttons::OkCancel);
}

bool UserQuestions::AskCautiousOkCancel(int stringId)
{
    return AnsweredOk(stringId, Buttons::CautiousOkCancel);
}

bool UserQuestions::AnsweredOk(int stringId, Buttons buttons)
{
    UserQuestions* questions = Get();
    return questions && questions->Ask(stringId, LoadString(static_cast<unsigned>(stringId)), buttons) == kOk;
}
