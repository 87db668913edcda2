#pragma once

#include "library/browsers/HandedOutPictures.h"
#include "viewer/FLViewerApi.h"

#include <string>
#include <vector>

class CFLAttrJob;
class QImage;
class QWidget;

// The answers of the job and template lists to the viewer library during
// one run over the pages of a stored job or set template: each page's
// thumbnail, shown also as its full picture, and the pictures handed back.
//
// The page thumbnails' paths are fixed before the run, each joined to the
// record's folder as a stored path: one that would leave the folder
// (absolute, a drive letter, "..", a link outward) gets no file, and its
// page is answered with no picture. The pictures handed out are listed and
// each deleted once, the ones still out when the run ends included.
class JobPagesViewerRequests {
public:
    // Per page of the record, its thumbnail file; empty when it has none.
    static std::vector<std::string> Collect(CFLAttrJob& record);

    explicit JobPagesViewerRequests(std::vector<std::string> thumbnails);
    JobPagesViewerRequests(const JobPagesViewerRequests&) = delete;
    JobPagesViewerRequests& operator=(const JobPagesViewerRequests&) = delete;

    int Count() const { return static_cast<int>(thumbnails_.size()); }
    // A request as FLVIEWERPROC receives it; nonzero when handled.
    int Handle(int index, int request, void* inOut);
    static int Proc(int index, int request, void* inOut, void* user);

private:
    const std::vector<std::string> thumbnails_;
    HandedOutPictures pictures_;
};

// Shows the record's pages in the viewer library: `kind` FLVK_JOBS or
// FLVK_TEMPLATES, `title` the job's or the set template's name (UTF-8). A
// library that cannot be loaded is reported with the loader's text. The
// keyboard focus goes back to `owner` afterwards.
void RunJobPagesViewer(CFLAttrJob& record, int kind, const std::string& title, QWidget* owner);
