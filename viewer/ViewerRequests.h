#pragma once

#include "viewer/FLViewerApi.h"

#include <QString>

#include <vector>

namespace flviewer {

// The host's records and its request callback, with the rules of when the
// viewer asks for a caption or a picture, releases one and retries. Every
// read and write of a slot or a mark goes through here, so those rules have
// one home. Calls run on the window thread; the worker threads that come
// with the prefetch take the same path.
class ViewerRequests {
public:
    // A negative count is an empty set; param outlives this object.
    ViewerRequests(FLVIEWER_ITEM* items, const FLVIEWER_PARAM& param);

    int Count() const { return count_; }
    const FLVIEWER_PARAM& Param() const { return param_; }
    int Kind() const { return param_.wKind; }
    bool HasFlag(unsigned flag) const { return (param_.wFlags & flag) != 0; }
    bool IsValid(int index) const { return index >= 0 && index < count_; }

    // The entry's caption, or its number when the host gives none.
    QString Caption(int index) const;

    // The slot that serves a need for a picture (request 2 or 3), with the
    // request that fills it (full pictures come from the thumbnail slot under
    // FLVC_THUMBASFULL); NULL for an invalid index or another request.
    FLVIEWER_SLOT* SlotFor(int index, int* request);
    // A picture or a failure state for the entry: the host is asked, and when
    // it has no picture every held full picture not shown is released and it
    // is asked once more. A request that cannot be sent gives state 4 at once.
    FLVIEWER_SLOT RequestImage(int index, int request);
    // Hands the entry's full picture back while browsing (request 67).
    void ReleaseFullImage(int index);
    // The entries the pane shows: a release to make room never takes those.
    void SetShownEntries(std::vector<int> shown) { shown_ = std::move(shown); }
    // The close-time releases, in index order, thumbnail before full picture.
    // The slots are left as they are.
    void SendCloseReleases();

    bool IsMarked(int index) const;
    void ToggleMarked(int index);

private:
    bool CanSend(int request) const;
    int Send(int index, int request, void* inout) const;
    bool IsShown(int index) const;
    void ReleaseHeldFullImages();

    FLVIEWER_ITEM* items_;
    const FLVIEWER_PARAM& param_;
    int count_;
    std::vector<int> shown_;
};

}  // namespace flviewer
