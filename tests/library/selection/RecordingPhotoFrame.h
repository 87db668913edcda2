#pragma once

#include "library/selection/PhotoSelectionFrame.h"

#include <vector>

class CFLFolderTreeDB;
class PhotoListPane;

// The window around the photo list, as far as the list asks it: it hands
// out what the test set and records what the list told it.
class RecordingPhotoFrame : public PhotoSelectionFrame {
public:
    CFLFolderTreeDB* GetImageDB() override { return database; }
    int GetCurrentGroup() const override { return currentGroup; }
    void SetCurrentGroup(int groupId) override { currentGroup = groupId; }
    void SetModified() override { modified = true; }
    PhotoListPane* GetListPane() override { return list; }
    void ShowImageInfo(int index) override { shownInfo.push_back(index); }

    CFLFolderTreeDB* database = nullptr;
    int currentGroup = 0;
    bool modified = false;
    PhotoListPane* list = nullptr;
    std::vector<int> shownInfo;
};
