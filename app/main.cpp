#include "app/CMainFrame.h"
#include "common/Preferences.h"
#include "common/ProgramStatics.h"
#include "library/database/CFLFolderTreeDB.h"
#include "model/CFLPageEditServices.h"
#include "model/CFLStorageServices.h"
#include "model/items/ItemImaging.h"
#include "platform/ColourProfiles.h"
#include "platform/gfx/Bitmap.h"
#include "storage/JobImageDatabase.h"
#include "storage/XmlStorageServices.h"
#include "view/ItemImagingService.h"
#include "view/ViewPageEditServices.h"

#include <QApplication>

#include <string>

int main(int argc, char* argv[])
{
    // First made and last destroyed: the process-wide objects with Qt or
    // system resources live inside main(), in a known order.
    ProgramStatics statics;
    gfx::Bitmap::RaiseImageAllocationLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orbeck Folimo"));
    QApplication::setOrganizationName(QStringLiteral("Orbeck"));
    // The working colour spaces' profiles are built in; the colour folder
    // holds them as files for the code that names profiles by path.
    platform::ColourProfiles::InstallColourSpaceProfiles();
    std::string monitorProfile;
    if (GetMonitorProfile(&monitorProfile))
        platform::ColourProfiles::SetMonitorProfilePath(monitorProfile);

    // The items load and size their pictures through the view's imaging.
    ItemImagingService imaging;
    ItemImaging::Register(&imaging);
    // The page makes its frames through the view's trackers.
    ViewPageEditServices pageEditServices;
    CFLPageEditServices::Register(&pageEditServices);
    // Job, page and paper files are read and written by the storage.
    XmlStorageServices storage;
    CFLStorageServices::Register(&storage);
    // The job manager keeps the job's photos through the image database.
    JobImageDatabase::Register(CFLFolderTreeDB::GetInstance());

    int result = 0;
    {
        CMainFrame frame;
        frame.show();
        result = app.exec();
    }
    JobImageDatabase::Register(nullptr);
    CFLFolderTreeDB::ReleaseInstance();
    CFLStorageServices::Register(nullptr);
    CFLPageEditServices::Register(nullptr);
    ItemImaging::Register(nullptr);
    return result;
}
