#include "app/CMainFrame.h"
#include "platform/ColourProfiles.h"
#include "platform/gfx/Bitmap.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    gfx::Bitmap::RaiseImageAllocationLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orbeck Folimo"));
    QApplication::setOrganizationName(QStringLiteral("Orbeck"));
    // The working colour spaces' profiles are built in; the colour folder
    // holds them as files for the code that names profiles by path.
    platform::ColourProfiles::InstallColourSpaceProfiles();

    CMainFrame frame;
    frame.show();
    return app.exec();
}
