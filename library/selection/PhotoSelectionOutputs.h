#pragma once

#include "library/selection/ViewerProfileCache.h"

#include <functional>

class CFLFolderTreeDB;
class CFLThumbsListCtrl;
class PhotoSelectionFrame;
class QWidget;

// The current group's photos handed on from the photo selection window: to
// the viewer library, to the movie exporter's settings or onto a CD. Each
// reads the files, so the list's loader halts and the turns still pending go
// to the files first; afterwards the list is loaded anew when some had to be
// put back, else its loader goes on.
class PhotoSelectionOutputs {
public:
    // `pane` parents the dialogs and its window makes way for the CD's
    // writing window; `reload` fills the list anew. All outlive this.
    PhotoSelectionOutputs(PhotoSelectionFrame* frame, QWidget& pane, CFLThumbsListCtrl& list,
                          std::function<void()> reload);

    // The viewer's window (`start` 0) or its slide show (1).
    void RunViewer(int start);
    void ExportVideo();
    void BurnCd();

private:
    // The turns still pending go to the files under the busy cursor, and a
    // progress window once the wait lasts; true when some had to be put
    // back.
    bool ApplyPendingRotations(CFLFolderTreeDB& database);
    void ReloadAfterOutput(bool restored);
    CFLFolderTreeDB* Database() const;
    int CurrentGroup() const;

    PhotoSelectionFrame* frame_;
    QWidget& pane_;
    CFLThumbsListCtrl& list_;
    std::function<void()> reload_;
    // The standard profiles of the pictures the viewer shows.
    ViewerProfileCache profiles_;
};
