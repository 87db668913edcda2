/*
 * Enables OK for a job name by testing its path on disk.
 */
#include "widgets/CFLDlgChangeJobInfo.h"

#include "common/PathStrings.h"

#include <QPushButton>

CFLDlgChangeJobInfo::CFLDlgChangeJobInfo(int captionId, QWidget* parent)
    : ChangeInfoDialog(captionId, QStringLiteral("Taakinformatie"), parent)
{
}

void CFLDlgChangeJobInfo::CheckTypedName(const QString& typed)
{
    if (newJobMode_)
        return;
    std::string path;
    if (!TypedPath(typed, ".JOB", &path))
        return;
    // Case is ignored: a job opened as "Wedding" may become "WEDDING" although its path exists.
    OkButton()->setEnabled(typed.compare(OpenedName(), Qt::CaseInsensitive) == 0 || !DoesPathExistStd(path));
}
