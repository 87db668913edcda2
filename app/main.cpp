#include "app/CMainFrame.h"
#include "platform/gfx/Bitmap.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    gfx::Bitmap::RaiseImageAllocationLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orbeck Folimo"));
    QApplication::setOrganizationName(QStringLiteral("Orbeck"));

    CMainFrame frame;
    frame.show();
    return app.exec();
}
