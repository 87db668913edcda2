#include "app/shell/ProgramServices.h"

#include "app/session/JobSession.h"
#include "app/frame/CMainFrame.h"
#include "app/shell/CFolimoApp.h"
#include "model/CFLJobController.h"
#include "model/CFLPageEditServices.h"
#include "model/CFLStorageServices.h"
#include "model/PageBackgroundService.h"
#include "model/modes/CFLModeFactory.h"
#include "model/items/ItemImaging.h"
#include "output/printing/PrinterCatalog.h"
#include "storage/CFLWinJobMgr.h"

namespace {

JobSession* CurrentSession()
{
    CFolimoApp* app = CFolimoApp::Current();
    return app ? app->Session() : nullptr;
}

CFLJobMgr* SessionJobMgr()
{
    JobSession* session = CurrentSession();
    return session ? session->GetJobMgr() : nullptr;
}

CFLJobController* SessionController()
{
    JobSession* session = CurrentSession();
    return session ? &session->Controller() : nullptr;
}

QWidget* MainWindow()
{
    CFolimoApp* app = CFolimoApp::Current();
    return app ? app->GetMainFrame() : nullptr;
}

}  // namespace

ProgramServices::ProgramServices()
    // Made before the application and its session: the job manager and the
    // controller are looked up when a page asks for its background.
    : pageBackground_(SessionJobMgr, SessionController)
    , selectionOutputs_(MainWindow)
{
    // The items load and size their pictures through the view's imaging.
    ItemImaging::Register(&imaging_);
    // The page makes its frames through the view's trackers.
    CFLPageEditServices::Register(&pageEditServices_);
    // The controller makes its editing modes through the view's factory.
    CFLModeFactory::Install(&modes_);
    // Job, page and paper files are read and written by the storage.
    CFLStorageServices::Register(&storage_);
    UserMessages::Register(&messages_);
    UserQuestions::Register(&questions_);
    PrinterCatalog::Register(&printers_);
    PageBackgroundService::Register(&pageBackground_);
}

ProgramServices::~ProgramServices()
{
    PageBackgroundService::Register(nullptr);
    PrinterCatalog::Register(nullptr);
    UserQuestions::Register(nullptr);
    UserMessages::Register(nullptr);
    CFLStorageServices::Register(nullptr);
    CFLModeFactory::Install(nullptr);
    CFLPageEditServices::Register(nullptr);
    ItemImaging::Register(nullptr);
}
