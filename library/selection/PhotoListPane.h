#pragma once

#include <QString>

class QKeyEvent;

// What the group pane of the photo selection window asks of the photo list
// beside it.
class PhotoListPane {
public:
    virtual ~PhotoListPane() = default;

    // The list shows the photos of the group (0: all of them); false when
    // the group has none.
    virtual bool ShowGroup(int groupId) = 0;
    // The hint over an empty list; an empty text draws the list's own.
    virtual void DrawHintText(const QString& text) = 0;
    // Reads the list again; -1 leaves no photo selected.
    virtual void Refresh(int index) = 0;
    // The list's keys pressed while the group tree has the focus; true when
    // the list took the key.
    virtual bool HandleButtonKeys(QKeyEvent* event) = 0;
    // Whether photos can be added to the job now.
    virtual bool CanAddPhotos() const = 0;
    virtual void OnAddPhoto() = 0;
};
