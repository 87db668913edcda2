#pragma once

#include "library/selection/CFLFrmModalWnd.h"
#include "library/selection/PhotoSelectionFrame.h"

#include <cstdint>

class CFLSplitterWnd;
class CFLThumbsListCtrl;
class CFLVwPhotoSelectionGroup;
class CFLVwPhotoSelectionList;
class GroupTreeDrop;
class PhotoSelectionHost;
class QMimeData;

// "Foto's selecteren": the photos of the open job by group. The group pane
// on the left, the photo list on the right; photos dragged from the list
// onto a group join it. Closing turns the photos whose turn is pending
// (unless the job is the temporary one of CD and movie work, which is
// closed instead) and keeps the window's placement.
//
// Run it like the other selection windows: make it with new and call
// RunModal, which answers 1 after the user closed it and -1 when there is no
// registered PhotoSelectionHost or no job database. Before RunModal answers,
// the host has heard whether photos changed.
class CFLFrmPhotoSelection : public CFLFrmModalWnd, public PhotoSelectionFrame {
public:
    static constexpr int kMinWidth = 800;
    static constexpr int kMinHeight = 650;
    static constexpr int kGroupPaneMinWidth = 150;
    static constexpr int kListPaneMinWidth = 600;

    explicit CFLFrmPhotoSelection(QWidget* owner);
    ~CFLFrmPhotoSelection() override;

    // The panes' questions.
    CFLFolderTreeDB* GetImageDB() override { return database_; }
    int GetCurrentGroup() const override { return currentGroup_; }
    void SetCurrentGroup(int groupId) override { currentGroup_ = groupId; }
    void SetModified() override { modified_ = true; }
    PhotoListPane* GetListPane() override;
    void ShowImageInfo(int index) override;

    // The list's selected photos as the drag carries them.
    QMimeData* MakePhotoDragData() const;
    // Drags the list's selected photos until the button is let go; a drop
    // on a group of the tree adds them to it.
    void BeginPhotoDrag();
    // What marks this window's drags.
    std::uint64_t DragMark() const;

    CFLVwPhotoSelectionGroup* GroupView() const { return groupView_; }
    CFLVwPhotoSelectionList* ListView() const { return listView_; }
    CFLSplitterWnd* Splitter() const { return splitter_; }
    bool IsModified() const { return modified_; }

protected:
    bool CreateModalFrame() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool CreateClient();
    void RestorePlacement();
    void SavePlacement() const;
    // Turns the photos whose turn is pending, under a progress window.
    void ApplyPendingRotations();
    CFLThumbsListCtrl* ListControl() const;

    PhotoSelectionHost* host_ = nullptr;
    CFLFolderTreeDB* database_ = nullptr;
    int currentGroup_ = 0;
    bool modified_ = false;
    bool closing_ = false;
    CFLSplitterWnd* splitter_ = nullptr;
    CFLVwPhotoSelectionGroup* groupView_ = nullptr;
    CFLVwPhotoSelectionList* listView_ = nullptr;
    GroupTreeDrop* treeDrop_ = nullptr;
};
