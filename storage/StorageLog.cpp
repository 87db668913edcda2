#include "storage/StorageLog.h"

#include <QString>

Q_LOGGING_CATEGORY(lcStorage, "folimo.storage")

void ReportStorageProblem(const std::string& text)
{
    qCWarning(lcStorage).noquote() << QString::fromStdString(text);
}
