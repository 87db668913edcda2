/*
 * Reduces the tree's selection bits, the group count and the add permission to three flags once,
 * and answers each command id from them.
 */
#include "library/selection/GroupCommandState.h"

#include "widgets/CFLCtrlGroupTree.h"

GroupCommandState GroupCommandState::For(int selectionState, int groupCount, bool canAddPhotos)
{
    const bool item = (selectionState & CFLCtrlGroupTree::kStateItem) != 0;
    const bool root = (selectionState & CFLCtrlGroupTree::kStateRoot) != 0;
    GroupCommandState state;
    // With 11 groups one more may be added; with 12 the command is off.
    state.addGroup_ = groupCount < kMaxGroupCount;
    // "All photos" is no group: it has no name to change and cannot go.
    state.changeGroup_ = item && !root;
    // The root is allowed here: selection state 3 enables this command but not renaming or
    // deleting.
    state.selectNewPhoto_ = item && canAddPhotos;
    return state;
}

bool GroupCommandState::Enabled(int commandId) const
{
    switch (commandId) {
    case kAddGroupButton:
    case kCmdAddGroup: return addGroup_;
    case kDeleteGroupButton:
    case kCmdRenameGroup:
    case kCmdDeleteGroup: return changeGroup_;
    case kCmdSelectNewPhoto: return selectNewPhoto_;
    default: return false;
    }
}
