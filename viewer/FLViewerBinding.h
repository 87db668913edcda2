#pragma once

#include "viewer/FLViewerApi.h"

#include <QString>

#include <vector>

// How a host runs the viewer library: it is loaded by absolute path for one
// call and unloaded right after, never looked for in the current folder or on
// the loader's search path.
class FLViewerBinding {
public:
    // For the editor: beside the executable, else in ../lib/folimo from it
    // (the installed layout). When neither exists, the first, so that the
    // failure names where it was looked for.
    static QString EditorLibraryPath();

    // count zero-filled records, for the host to preset the marks in.
    static std::vector<FLVIEWER_ITEM> MakeRecords(int count);

    // Loads the library, looks up the export, calls it over the records
    // (param.nCount is set from them) and unloads the library. False, with
    // the loader's text in *failure, when the path is not absolute or the
    // file or the export is missing; hosts show that text.
    static bool DoModal(const QString& libraryPath, std::vector<FLVIEWER_ITEM>& records, FLVIEWER_PARAM param,
                        QString* failure);
};
