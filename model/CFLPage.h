#pragma once

#include "model/CFLAttrPage.h"
#include "model/ItemArray.h"

#include <vector>

// One page of a job: a stack of item arrays whose top is the current array
// (what the page draws, saves and edits). Commands push new arrays; undo and
// redo move them between the stack and the undone list.
//
// This is the part of the page that the job and its undo history rely on: the
// array stack, compaction when the page stops being current, and loading and
// unloading its images. The trackers the arrays hold, their registry and the
// page attributes come with the page model.
class CFLPage {
public:
    CFLPage();
    // A page with a copy of the attributes (read from a job or template file).
    explicit CFLPage(const CFLAttrPage& attributes);
    virtual ~CFLPage();

    CFLPage(const CFLPage&) = delete;
    CFLPage& operator=(const CFLPage&) = delete;

    CFLAttrPage* GetAttrPage() { return &attrPage; }

    // The top array; an empty one is created and pushed when the stack is
    // empty. 0 only when that fails.
    short GetCurrentItemArray(ItemArray** out);
    // Takes the array over as the new current array; false for NULL.
    bool PushItemArray(ItemArray* array);
    // PushItemArray, then RegisterTrackers for it.
    bool AddItemArray(ItemArray* array);
    // Keeps only the current array. Always 1.
    int CompactItemArrays();
    // Makes the page the owner of every tracker of the array.
    bool RegisterTrackers(ItemArray* array);
    // Clones the trackers of the current array into `out` (emptied first);
    // kCmdMissing without a current array.
    virtual int CloneItems(ItemArray* out);

    // Loads the background image again (kCmdBackgroundImageFailed when it
    // cannot be loaded), then the images of the current array:
    // kCmdCannotBuild when the stack holds more than one array (only a
    // compacted page can become current), kCmdMissing when the top array is
    // NULL, else 1.
    int LoadImages();
    // Frees the images of every array and the background image. Always 1.
    int UnloadImages();
    // Frees and loads the background image again; kCmdBackgroundImageFailed
    // when it cannot be loaded, else 1.
    int ReloadBackgroundImage();
    bool AreImagesLoaded() const { return imagesLoaded; }

private:
    std::vector<ItemArray*> itemArrays;
    std::vector<ItemArray*> undoneArrays;
    CFLAttrPage attrPage;
    int currentArrayIndex = -1;
    bool imagesLoaded = false;
};
