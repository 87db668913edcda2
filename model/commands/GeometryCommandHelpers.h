#pragma once

#include <functional>
#include <vector>

class CFLAbstractCommand;
class CFLAbstractTracker;
class CFLInfoSet;

// What the geometry commands share: the snapshots of their targets and the
// pictures that follow a change of geometry.

// Adds a snapshot of every target, in order, to `infos`. Guides keep no
// snapshot and are left out: they neither scale nor turn. When any other
// target gives none, `infos` is emptied and the answer is false, so that a
// command never records a change it could not take back.
bool StoreTargetSnapshots(const std::vector<CFLAbstractTracker*>& targets, CFLInfoSet* infos);

// Puts the snapshots back. A set with nothing in it (every target a guide)
// has nothing to put back and succeeds; otherwise at least one snapshot must
// be restored.
bool RestoreSnapshots(CFLInfoSet& infos);

// Makes the change of a command that keeps snapshots, once those before it
// are taken: `change` changes the targets and takes the snapshots after it,
// false when it could not; then the command adds its areas after the change:
// 1. Otherwise `revert` puts the targets back as they were: kCmdNotApplicable,
// or, when running out of memory, the exception goes on.
int ChangeWithSnapshots(CFLAbstractCommand& command, const std::function<bool()>& change,
                        const std::function<void()>& revert);

// Whether a layout frame is among the trackers.
bool HasLayoutFrame(const std::vector<CFLAbstractTracker*>& trackers);

// Takes the trackers associated with a layout frame out of `targets` when a
// layout frame is among them: the frame carries its members along.
void LeaveOutLayoutFrameMembers(std::vector<CFLAbstractTracker*>* targets);

// Makes the pictures of `tracker` fit its new geometry: a photo that covers
// its frame and has a cut-out shape is rebuilt (the cut-out follows the
// frame), then the shadow. A layout frame does this for each of its photo
// frames before its own shadow.
void RefreshPhotoPictures(CFLAbstractTracker* tracker);

// RefreshPhotoPictures for each photo frame of `tracker` when it is a layout
// frame; nothing otherwise.
void RefreshLayoutFrameMembers(CFLAbstractTracker* tracker);
