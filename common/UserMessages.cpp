#include "common/UserMessages.h"

#include "common/CommonLog.h"
#include "common/StringTable.h"

void UserMessages::ShowWarning(int stringId, const char* fallback)
{
    ShowWarningText(stringId > 0 ? LoadStringOr(static_cast<unsigned>(stringId), fallback)
                                 : QString::fromUtf8(fallback ? fallback : ""));
}

void UserMessages::ShowWarningText(const QString& text)
{
    if (UserMessages* messages = Get())
        messages->ShowWarningBox(text);
    else
        qCWarning(lcCommon) << "message" << text;
}

void UserMessages::ShowPlain(int stringId)
{
    const QString text = LoadString(static_cast<unsigned>(stringId));
    if (UserMessages* messages = Get())
        messages->ShowPlainBox(text);
    else
        qCWarning(lcCommon) << "message" << text;
}
