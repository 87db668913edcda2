#pragma once

class CFLPage;

// The page's images for one rendering: loaded here only when the page had
// none, and then let go again, so a page that is not shown keeps no bitmaps.
class PageImagesForRendering {
public:
    explicit PageImagesForRendering(CFLPage& page) : page_(page) {}
    ~PageImagesForRendering();
    PageImagesForRendering(const PageImagesForRendering&) = delete;
    PageImagesForRendering& operator=(const PageImagesForRendering&) = delete;

    // Output quality loads only what the output draws from, the background
    // from its file and the shadows made again. 1, or the failing step's
    // result.
    int Load(bool outputQuality);

private:
    CFLPage& page_;
    bool loadedHere_ = false;
};
