#pragma once

// The commands of the photo group pane: its two buttons and the items of its
// context menu.
inline constexpr int kAddGroupButton = 1090;
inline constexpr int kDeleteGroupButton = 1093;
inline constexpr int kCmdAddGroup = 32930;
inline constexpr int kCmdSelectNewPhoto = 32931;
inline constexpr int kCmdRenameGroup = 32933;
inline constexpr int kCmdDeleteGroup = 32934;

// Groups an image database holds at most, its two built-in ones included.
inline constexpr int kMaxGroupCount = 12;

// Which group commands may run, from the group tree's selection state (bit 0
// an item is selected, bit 1 it is the root), the number of groups in the
// database and whether photos can be added now.
class GroupCommandState {
public:
    static GroupCommandState For(int selectionState, int groupCount, bool canAddPhotos);

    // A button or menu command above; false for any other id.
    bool Enabled(int commandId) const;

private:
    bool addGroup_ = false;
    bool changeGroup_ = false;
    bool selectNewPhoto_ = false;
};
