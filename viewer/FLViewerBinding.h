#pragma once

#include "viewer/FLViewerApi.h"

#include <QLibrary>
#include <QString>

#include <vector>

// How a host runs the viewer library: it is loaded by absolute path for one
// call and unloaded right after, never looked for in the current folder or on
// the loader's search path.
//
// A host that must know the library is there before it prepares the call
// loads it first and calls it afterwards; the library goes with the binding.
class FLViewerBinding {
public:
    FLViewerBinding() = default;
    ~FLViewerBinding();
    FLViewerBinding(const FLViewerBinding&) = delete;
    FLViewerBinding& operator=(const FLViewerBinding&) = delete;

    // For the editor: beside the executable, else in ../lib/folimo from it
    // (the installed layout). When neither exists, the first, so that the
    // failure names where it was looked for.
    static QString EditorLibraryPath();

    // count zero-filled records, for the host to preset the marks in.
    static std::vector<FLVIEWER_ITEM> MakeRecords(int count);

    // Loads the library and looks up the export. False, with the loader's
    // text in *failure, when the path is not absolute or the file or the
    // export is missing; hosts show that text.
    bool Load(const QString& libraryPath, QString* failure);
    // The loaded export over the records (param.nCount is set from them);
    // false when nothing is loaded.
    bool Call(std::vector<FLVIEWER_ITEM>& records, FLVIEWER_PARAM param);
    void Unload();

    // Load, Call and Unload in one.
    static bool DoModal(const QString& libraryPath, std::vector<FLVIEWER_ITEM>& records, FLVIEWER_PARAM param,
                        QString* failure);

private:
    QLibrary library_;
    FLVIEWER_DOMODAL doModal_ = nullptr;
};
