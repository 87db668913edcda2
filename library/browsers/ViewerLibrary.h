#pragma once

#include "viewer/FLViewerApi.h"
#include "viewer/FLViewerBinding.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The photo viewer library as its hosts run it (the album pages, the photo
// list, the job and template lists): loaded first, so that a missing library
// is known before anything is given up for it, then called once over the
// records. Tests put a viewer of their own in its place, through the maker,
// that plays the library's requests.
class ViewerLibrary {
public:
    using Maker = std::function<std::unique_ptr<ViewerLibrary>()>;

    // The library a host is to run: the maker's when one is set, else the
    // one beside the program.
    static std::unique_ptr<ViewerLibrary> Make();
    // An empty maker brings the default back.
    static void SetMaker(Maker maker);

    // By default the library beside the program (or where it is installed).
    explicit ViewerLibrary(QString path = FLViewerBinding::EditorLibraryPath());
    virtual ~ViewerLibrary();
    ViewerLibrary(const ViewerLibrary&) = delete;
    ViewerLibrary& operator=(const ViewerLibrary&) = delete;

    // False, with the loader's reason, when the library or its export is
    // missing.
    virtual bool Load(QString* failure);
    // FLViewer_DoModal over the records; returns when the viewer closed.
    // -1 when nothing is loaded, else the library's answer (0).
    virtual int DoModal(std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param);

private:
    QString path_;
    FLViewerBinding binding_;
};
