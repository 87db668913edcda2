#include "common/UserMessages.h"

#include "common/CommonLog.h"
#include "common/StringTable.h"

void UserMessages::ShowWarning(int stringId, const char* fallback)
{
    const QString text = LoadStringOr(stringId > 0 ? static_cast<unsigned>(stringId) : 0, fallback);
    if (UserMessages* messages = Get())
        messages->ShowWarningBox(text);
    else
        qCWarning(lcCommon) << "message" << stringId << text;
}
