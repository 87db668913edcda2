#include "app/frame/MainWindowTitle.h"

#include "app/AppStringIds.h"
#include "common/StringTable.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"

#include <QWidget>

namespace {

QString AppName()
{
    const QString name = LoadString(kStringAppName);
    return name.isEmpty() ? QStringLiteral("Orbeck Folimo") : name;
}

}  // namespace

void MainWindowTitle::Update(QWidget& window, const CFLJobController* controller)
{
    if (!controller)
        return;
    const CFLAttrJob* job = controller->GetAttrJob();
    const char* name = job ? job->GetJobName() : nullptr;
    window.setWindowTitle(name ? QStringLiteral("%1 - %2").arg(QString::fromUtf8(name), AppName()) : AppName());
}

void MainWindowTitle::Reset(QWidget& window) { window.setWindowTitle(AppName()); }
