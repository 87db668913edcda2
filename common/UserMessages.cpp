#include "common/UserMessages.h"

#include "common/CommonLog.h"
#include "common/StringTable.h"

void UserMessages::ShowWarning(int stringId, const char* fallback)
{
    QString text = stringId > 0 ? LoadString(static_cast<unsigned>(stringId)) : QString();
    if (text.isEmpty())
        text = QString::fromUtf8(fallback ? fallback : "");
    ShowWarningText(text);
}

void UserMessages::ShowWarningText(const QString& text)
{
    if (UserMessages* messages = Get())
        messages->ShowWarningBox(text);
    else
        qCWarning(lcCommon) << "message" << text;
}
