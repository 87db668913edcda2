#pragma once

#include <QString>

class QKeyEvent;

// What the group tree asks of the window it sits in (the photo selection
// window): the current group, the checks and the renaming of group names in
// the image database, the photo list beside it and the group commands.
class CFLGroupTreeHost {
public:
    virtual ~CFLGroupTreeHost() = default;

    virtual int GetCurrentGroup() const = 0;
    virtual void SetCurrentGroup(int groupId) = 0;
    // Checks a trimmed new group name; a refusal tells the user why (beep,
    // 20020 or 20021).
    virtual bool ValidateGroupName(const QString& name) = 0;
    // Renames the group in the image database; false when that failed.
    virtual bool RenameGroup(int groupId, const QString& name) = 0;
    // The photo list shows the group; false when it has nothing to show.
    virtual bool ShowGroup(int groupId) = 0;
    // The photo list's hint over an empty list.
    virtual void DrawHintText(const QString& text) = 0;
    // The photo list read again, no photo selected.
    virtual void RefreshList() = 0;
    virtual void UpdateGroupCommands() = 0;
    // The photo list's key routing; true when it took the key.
    virtual bool HandleButtonKeys(QKeyEvent* event) = 0;
};
