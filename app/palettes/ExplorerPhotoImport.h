#pragma once

#include "library/database/ImportRefusals.h"

#include <functional>
#include <string>
#include <vector>

class CFLFolderTreeDB;
class QWidget;

// Brings the photos chosen in the photo palette's explorer into the job's
// image database before they are placed: each one copied with its
// thumbnails, in order, on a worker behind a progress window, while the
// program is busy. The first import that fails ends the run; the ones
// before it stay in the job.
class ExplorerPhotoImport {
public:
    struct Outcome {
        // The edit thumbnail and the record id of each photo imported.
        std::vector<std::string> paths;
        std::vector<std::string> ids;
        // The working copy took no original: the caller tells the user.
        bool storeFailed = false;
        // The photo the database refused, which ended the run.
        ImportRefusals refused;
    };

    // `window` is the window the progress window is kept over.
    static Outcome Run(CFLFolderTreeDB& database, const std::vector<std::string>& sources, QWidget* window);

private:
    // Worker thread: the imports themselves.
    static Outcome ImportAll(CFLFolderTreeDB& database, const std::vector<std::string>& sources,
                             const std::function<void(int)>& done);
};
