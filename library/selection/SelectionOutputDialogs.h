#pragma once

#include "common/RegisteredService.h"

#include <memory>

class CFLAttrJob;
class CFLFolderTreeDB;
class QWidget;

// Prints the catalogue of one template: the printer choice, then the
// thumbnails of its pages. Keeps the printer chosen last for the next
// catalogue while it lives.
class CatalogPrinting {
public:
    virtual ~CatalogPrinting() = default;
    // `templateRecord` is the template's record as the list holds it.
    virtual void PrintCatalog(QWidget* parent, const CFLAttrJob& templateRecord) = 0;
};

// The output dialogs the selection windows open: the movie settings, the CD
// preferences, settings and writing dialogs, and the catalogue print. They
// lie above these windows: the user interface implements this and
// registers it at start-up.
class SelectionOutputDialogs : public RegisteredService<SelectionOutputDialogs> {
public:
    enum class CdSettingsEnd { kNoWorkSpace, kCancelled, kAccepted };

    // The movie settings of the group's photos, modally; the database outlives
    // the dialog.
    virtual void RunMovieSettings(QWidget* parent, CFLFolderTreeDB* database, int group) = 0;
    // The preferences with only the CD-writing page; true when they ended
    // with OK.
    virtual bool RunCdPreferences(QWidget* parent) = 0;
    // Clears an earlier CD staging, checks the work space (nothing shown when
    // it lacks), then runs the CD settings of the group's photos.
    virtual CdSettingsEnd RunCdSettings(QWidget* parent, CFLFolderTreeDB* database, int group) = 0;
    // The CD writing dialog, modally, with the main window hidden meanwhile.
    virtual void RunCdWriting(QWidget* parent) = 0;
    // A catalogue printer for a template list to keep.
    virtual std::unique_ptr<CatalogPrinting> MakeCatalogPrinter() = 0;

protected:
    ~SelectionOutputDialogs() = default;
};
