// The viewer library's one exported entry (declared in FLViewerApi.h): it
// checks the request and runs the viewer dialog modally.
#include "viewer/FLViewerApi.h"

#include "viewer/CFLDlgViewer.h"
#include "viewer/CFLViewerApp.h"
#include "viewer/ViewerLog.h"
#include "viewer/ViewerRequests.h"

#include <QApplication>
#include <QThread>

#include <memory>

namespace {

// Calls the viewer cannot serve are answered at once, with no window and no
// request: no widget application or not its thread (windows would fail), no
// parameter block, records missing for a count, or a kind it has no title,
// strip or loading rule for.
bool CanRun(const FLVIEWER_ITEM* items, const FLVIEWER_PARAM* param)
{
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread() || !param)
        return false;
    if (!items && param->nCount > 0)
        return false;
    return param->wKind <= FLVK_PAGES;
}

}  // namespace

extern "C" int FLViewer_DoModal(FLVIEWER_ITEM* items, const FLVIEWER_PARAM* param)
{
    if (!CanRun(items, param))
        return 0;
    // Nothing may leave through the C boundary.
    try {
        const flviewer::CFLViewerApp app(param->pszAppName);
        flviewer::ViewerRequests requests(items, *param);
        {
            flviewer::CFLDlgViewer viewer(app, requests);
            viewer.exec();
            viewer.StopWorkers();
            viewer.SavePlacement();
        }
        // The window is gone before the host deletes what it showed.
        requests.SendCloseReleases();
    } catch (...) {
        qCWarning(flviewer::lcViewer) << "the viewer stopped on an unexpected error";
    }
    return 0;
}
