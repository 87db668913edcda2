#include "app/shell/CFolimoApp.h"
#include "app/shell/NumberLocale.h"
#include "app/shell/ProgramServices.h"
#include "common/Preferences.h"
#include "common/ProgramStatics.h"
#include "platform/ColourProfiles.h"
#include "platform/gfx/Bitmap.h"
#include "platform/system/PoolThreads.h"

#include <QApplication>
#include <QThreadPool>

#include <string>

int main(int argc, char* argv[])
{
    // First made and last destroyed: the process-wide objects with Qt or
    // system resources live inside main(), in a known order.
    ProgramStatics statics;
    gfx::Bitmap::RaiseImageAllocationLimit();
    QApplication app(argc, argv);
    // QApplication has taken the user's locale for numbers too.
    KeepNumbersInCLocale();
    // The threads that share the interface's painting run at its priority,
    // never at that of the workers that give way to it.
    platform::MakePoolThreadsHere(*QThreadPool::globalInstance());
    QApplication::setApplicationName(QStringLiteral("Orbeck Folimo"));
    QApplication::setOrganizationName(QStringLiteral("Orbeck"));
    // The working colour spaces' profiles are built in; the colour folder
    // holds them as files for the code that names profiles by path.
    platform::ColourProfiles::InstallColourSpaceProfiles();
    std::string monitorProfile;
    if (GetMonitorProfile(&monitorProfile))
        platform::ColourProfiles::SetMonitorProfilePath(monitorProfile);

    ProgramServices services;
    int result = 0;
    {
        CFolimoApp folimo;
        QStringList arguments = QApplication::arguments();
        arguments.removeFirst();
        if (folimo.InitInstance(arguments))
            result = app.exec();
        folimo.ExitInstance();
    }
    return result;
}
