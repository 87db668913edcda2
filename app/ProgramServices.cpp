#include "app/ProgramServices.h"

#include "model/CFLPageEditServices.h"
#include "model/CFLStorageServices.h"
#include "model/items/ItemImaging.h"
#include "output/printing/PrinterCatalog.h"

ProgramServices::ProgramServices()
{
    // The items load and size their pictures through the view's imaging.
    ItemImaging::Register(&imaging_);
    // The page makes its frames through the view's trackers.
    CFLPageEditServices::Register(&pageEditServices_);
    // Job, page and paper files are read and written by the storage.
    CFLStorageServices::Register(&storage_);
    UserMessages::Register(&messages_);
    UserQuestions::Register(&questions_);
    PrinterCatalog::Register(&printers_);
}

ProgramServices::~ProgramServices()
{
    PrinterCatalog::Register(nullptr);
    UserQuestions::Register(nullptr);
    UserMessages::Register(nullptr);
    CFLStorageServices::Register(nullptr);
    CFLPageEditServices::Register(nullptr);
    ItemImaging::Register(nullptr);
}
