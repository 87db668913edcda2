/*
 * Puts a string-table text to the user through the registered service and reduces the reply to
 * what the caller asked for. Each static function fetches the service by Get(), loads the text and
 * hands both the id and the text to the virtual Ask. With no service registered, the answer is the
 * cancelling one and no text is loaded.
 */
#include "common/UserQuestions.h"

#include "common/StringTable.h"

#include <QStringList>

int UserQuestions::AskYesNoCancel(int stringId)
{
    UserQuestions* questions = Get();
    if (!questions)
        return kCancel;
    const int answer = questions->Ask(stringId, LoadString(static_cast<unsigned>(stringId)), Buttons::YesNoCancel);
    // A reply other than these two, such as kOk (1), becomes kCancel, so callers have three values
    // to handle.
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

bool UserQuestions::AskCautiousOkCancelNaming(int stringId, const char* fallback, const std::vector<std::string>& paths)
{
    UserQuestions* questions = Get();
    if (!questions)
        return false;
    QStringList lines;
    for (const std::string& path : paths)
        lines << QString::fromStdString(path);
    const QString text = LoadStringOr(static_cast<unsigned>(stringId), fallback).arg(lines.join(QLatin1Char('\n')));
    return questions->Ask(stringId, text, Buttons::CautiousOkCancel) == kOk;
}
