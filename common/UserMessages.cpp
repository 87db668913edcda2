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
