#pragma once

class CFLFolderTreeDB;
class PhotoListPane;

// What the panes of the photo selection window ask of the window: the job's
// image database, the group the photo list shows, the mark that photos or
// groups changed (the main window reads it when the window closes) and the
// photo list pane beside them. The panes know the window only through this,
// so that neither pane depends on the other.
class PhotoSelectionFrame {
public:
    virtual ~PhotoSelectionFrame() = default;

    // Null when the window has no database; the panes then do nothing.
    virtual CFLFolderTreeDB* GetImageDB() = 0;
    // 0 is every photo of the job.
    virtual int GetCurrentGroup() const = 0;
    virtual void SetCurrentGroup(int groupId) = 0;
    virtual void SetModified() = 0;
    // Null until the list pane exists.
    virtual PhotoListPane* GetListPane() = 0;
    // The information pane shows the photo at `index` of the current group;
    // -1 shows the labels only. The list calls it when its focus moves.
    virtual void ShowImageInfo(int index) = 0;
};
