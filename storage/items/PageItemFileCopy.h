#pragma once

#include <string>

class CFLItemImage;

// Brings the file of a clipart or layout-frame item into the folder of a page
// file, so that a page folder holds every file its page file names.
//
// Folders are compared as cleaned absolute paths (canonical where they
// exist), so a file already in the page folder under another spelling of
// the folder is never copied onto itself. A file of the same name but other
// content already in the page folder is never replaced: the copy takes a
// free name instead.
class PageItemFileCopy {
public:
    explicit PageItemFileCopy(std::string pageFolder);

    // Whether the file lies directly in the page folder.
    bool IsInPageFolder(const std::string& file) const;

    // The file in the page folder that holds the content of `file`: the file
    // itself when it lies there, else a file of its name there with the same
    // content, else a new copy under its name or, when another file holds
    // that name, under a free one. False, *placed untouched, when the copy
    // cannot be made.
    bool Place(const std::string& file, std::string* placed) const;

    // Places the item's file and answers the name the page file stores.
    // Unless `keepItemPath`, the item refers to the placed file from now on.
    // False without item or path, or when the file cannot be placed.
    bool PlaceItemFile(CFLItemImage* item, bool keepItemPath, std::string* name) const;

    // Deletes every frame file ("*.dnf") of the page folder except `keep`, so
    // that the folder holds only the frame of its page; a file that cannot be
    // deleted stays.
    void RemoveFrameFiles(const std::string& keep) const;

private:
    std::string pageFolder_;
};
