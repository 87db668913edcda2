#pragma once

// Keeps the image databases of the disk folders the photo browsers show, one
// per folder. One per process, made on first use by the document and deleted
// with it; it holds no folders until the browsers come.
class CFLFolderTreeDBManagerForWin {
public:
    CFLFolderTreeDBManagerForWin() = default;
    virtual ~CFLFolderTreeDBManagerForWin() = default;

    CFLFolderTreeDBManagerForWin(const CFLFolderTreeDBManagerForWin&) = delete;
    CFLFolderTreeDBManagerForWin& operator=(const CFLFolderTreeDBManagerForWin&) = delete;
};
