#pragma once

#include "viewer/FLViewerApi.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <mutex>
#include <vector>

namespace flviewer {

// The host's records and its request callback, with the rules of when the
// viewer asks for a caption or a picture, releases one and retries. Every
// read and write of a slot or a mark goes through here, so those rules have
// one home. The window thread, the prefetch thread and the loaders call it at
// once.
//
// Slots and the mutex:
// - Every slot is read and written through std::atomic_ref, so a reader on
//   one thread never sees half a value written on another.
// - Claims (0 to 1), stored outcomes, failure bookkeeping and releases change
//   a full slot under the mutex; host calls are never made while it is held,
//   since a host may wait for the window thread.
// - A release (making room after a request without picture, ReleaseFullImage,
//   the memory bound) swaps the picture for 0 under the mutex and then sends
//   67 with a temporary slot holding it.
//   A slot already empty is skipped, so a picture is handed back once even
//   when two loaders fail at the same time.
// - Whoever draws a picture takes a shallow QImage copy of it under the mutex
//   (Read). The copy shares the host's pixels, so a release on another
//   thread, and the host's delete, leave what is being drawn intact.
class ViewerRequests {
public:
    // What a slot held when it was read, with shallow copies of its picture
    // and of the picture's display copy (null when there is none).
    struct Picture {
        FLVIEWER_SLOT state = FLVS_EMPTY;
        QImage image;
        QImage display;
    };

    // A negative count is an empty set; param outlives this object.
    ViewerRequests(FLVIEWER_ITEM* items, const FLVIEWER_PARAM& param);

    int Count() const { return count_; }
    const FLVIEWER_PARAM& Param() const { return param_; }
    int Kind() const { return param_.wKind; }
    bool HasFlag(unsigned flag) const { return (param_.wFlags & flag) != 0; }
    bool IsValid(int index) const { return index >= 0 && index < count_; }
    static bool HoldsPicture(FLVIEWER_SLOT value) { return value > FLVS_QUIET; }

    // The entry's caption, or its number when the host gives none.
    QString Caption(int index) const;

    // The slot that serves a need for a picture (request 2 or 3), with the
    // request that fills it (full pictures come from the thumbnail slot under
    // FLVC_THUMBASFULL); NULL for an invalid index or another request.
    FLVIEWER_SLOT* SlotFor(int index, int* request);
    static FLVIEWER_SLOT Load(const FLVIEWER_SLOT* slot);
    Picture Read(const FLVIEWER_SLOT* slot) const;

    // A picture or a failure state for the entry: the host is asked, and when
    // it has no picture every held full picture not shown is released and it
    // is asked once more. A request that cannot be sent gives state 4 at once.
    FLVIEWER_SLOT RequestImage(int index, int request);
    // The window thread's fill: asks when the slot is still empty.
    void FillOnThisThread(int index, FLVIEWER_SLOT* slot, int request);

    // The mutex of the claims, for the workers' own state kept beside them
    // (the pending count, the queue of claims).
    std::unique_lock<std::mutex> Lock() const { return std::unique_lock(mutex_); }
    // With Lock() held: a loader's claim of an empty full slot (0 to 1),
    // false when the slot is not empty; a claim given up before its loader
    // asked (the slot is empty again); whether an entry is kept.
    bool ClaimLocked(int index);
    void UnclaimLocked(int index);
    bool IsKeptLocked(int index) const;
    // Before a loader asks: room is made for a picture as large as the
    // largest seen so far, releasing over the memory bound.
    void Reserve(int index);
    // A loader's outcome, with the display copy made from it, goes into the
    // claimed slot; then the memory bound is kept.
    void StoreOutcome(int index, FLVIEWER_SLOT outcome, QImage display);

    // The pane has painted a failure: 2 and 4 become 3. Answers what the slot
    // held.
    FLVIEWER_SLOT MarkPainted(FLVIEWER_SLOT* slot);
    // Every failed full slot becomes 3; answers the entries that failed.
    std::vector<int> MarkFailedEntries();

    // Hands the entry's full picture back while browsing (request 67).
    void ReleaseFullImage(int index);
    // The close-time releases, in index order, thumbnail before full picture.
    // The slots are left as they are. Only once no worker runs.
    void SendCloseReleases();

    // What is always kept: the entries the pane shows, and the current entry
    // with the next two in the direction of travel. A release to make room
    // never takes those, and a loader's claim for none of them is dropped.
    void SetShownEntries(std::vector<int> shown);
    void SetTravel(int current, int direction);
    // Full pictures beyond those kept stay while their total is within this.
    void SetMemoryLimit(std::int64_t bytes);
    // The size a single picture has at 100 % in the pane, for display copies.
    void SetDisplayCell(QSize cell);
    QSize DisplayCell() const;

    bool IsMarked(int index) const;
    void ToggleMarked(int index);

private:
    struct Release {
        int index;
        FLVIEWER_SLOT picture;
    };

    bool CanSend(int request) const;
    int Send(int index, int request, void* inout) const;
    void Store(int index, FLVIEWER_SLOT* slot, FLVIEWER_SLOT value, QImage display);
    Release TakeLocked(int index);
    std::vector<Release> TakeOverBoundLocked();
    void SendReleases(const std::vector<Release>& releases);
    void ReleaseHeldFullImages();

    FLVIEWER_ITEM* items_;
    const FLVIEWER_PARAM& param_;
    int count_;
    mutable std::mutex mutex_;
    // Guarded by mutex_.
    std::vector<int> shown_;
    int current_ = -1;
    int direction_ = 1;
    std::vector<QImage> display_;
    std::int64_t limit_;
    std::vector<std::int64_t> reserved_;
    std::int64_t largest_ = 0;
    QSize displayCell_;
};

}  // namespace flviewer
