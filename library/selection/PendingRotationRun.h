#pragma once

class CFLDlgSaveProgress;
class CFLFolderTreeDB;

// Turns the edit thumbnails and originals of the photos turned in the lists
// (the database's pending rotations) on a worker, while the progress window's
// loop runs here and the program is busy: the turns rewrite whole photos and
// would otherwise stop the windows for as long.
class PendingRotationRun {
public:
    // Answers whether turns that failed were put back. The window need not
    // be shown.
    static bool Run(CFLFolderTreeDB& database, CFLDlgSaveProgress& window);
};
