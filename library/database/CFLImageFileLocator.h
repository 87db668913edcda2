#pragma once

// Finds the image files of the photo library again when they were moved. One
// per process, made on first use and released with the document; it keeps
// nothing yet, as the library's records do not come with paths to search.
class CFLImageFileLocator {
public:
    // NULL when it cannot be made.
    static CFLImageFileLocator* GetInstance();
    static void ReleaseInstance();

    CFLImageFileLocator(const CFLImageFileLocator&) = delete;
    CFLImageFileLocator& operator=(const CFLImageFileLocator&) = delete;

private:
    CFLImageFileLocator() = default;
};
