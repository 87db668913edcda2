#pragma once

#include "library/database/ImportRefusals.h"

#include <QStringList>

class CFLDlgAddFileProgress;
class CFLFolderTreeDB;
class StoreFolderNames;

// Imports chosen image files into the job's image database and into a
// group, one file at a time on a worker, under a progress window whose
// "Stoppen" ends the run before the next file. A moved source stays on disk
// until a save has committed its copy (the database keeps it until then).
class PhotoAddition {
public:
    struct Outcome {
        int imported = 0;
        // Missing files, names that are no file (a folder typed among the
        // names) and files the database refused.
        int failed = 0;
        // The working copy could not take a file: the rest was not tried.
        bool storeFailed = false;
    };

    PhotoAddition(CFLFolderTreeDB& database, int group, bool move);

    // Sets the window's caption, line and range, then imports the files in
    // order; shows the low-memory message when the store fails. The window
    // must exist.
    Outcome Run(const QStringList& files, CFLDlgAddFileProgress& window);

private:
    // The worker's answer for one file: the database's error, or one of
    // these when it has none to give.
    static constexpr int kMissingFile = -1;
    static constexpr int kNoRecord = -2;
    static constexpr int kNotAFile = -3;
    int ImportOne(const QString& file, StoreFolderNames& names);
    static ImportRefusals::Reason RefusalReason(int result);

    CFLFolderTreeDB& database_;
    int group_;
    bool move_;
};
