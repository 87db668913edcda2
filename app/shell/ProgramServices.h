#pragma once

#include "app/shell/MessageBoxUserMessages.h"
#include "app/shell/MessageBoxUserQuestions.h"
#include "app/output/SelectionOutputRunner.h"
#include "output/printing/CupsPrinterCatalog.h"
#include "storage/JobStorePageBackground.h"
#include "storage/XmlStorageServices.h"
#include "view/imaging/ItemImagingService.h"
#include "view/window/ViewPageEditServices.h"
#include "view/modes/ViewModeFactory.h"

// The implementations the engine and the dialogs call up through, registered
// while this lives: item imaging, page editing, the editing modes, XML
// storage, and message boxes for warnings and questions, the machine's
// printers, the page background the model sets through the open
// document's job store, and the output dialogs of the selection windows.
class ProgramServices {
public:
    ProgramServices();
    ~ProgramServices();

    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    SelectionOutputRunner& SelectionOutputs() { return selectionOutputs_; }

private:
    ItemImagingService imaging_;
    ViewPageEditServices pageEditServices_;
    ViewModeFactory modes_;
    XmlStorageServices storage_;
    MessageBoxUserMessages messages_;
    MessageBoxUserQuestions questions_;
    CupsPrinterCatalog printers_;
    JobStorePageBackground pageBackground_;
    SelectionOutputRunner selectionOutputs_;
};
