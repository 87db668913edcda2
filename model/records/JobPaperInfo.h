#pragma once

#include <cstdint>
#include <string>

enum PaperOrientation : int {
    kPaperLandscape = 0,
    kPaperPortrait = 1,
};

enum PageViewStyle : int {
    kViewSinglePage = 0,
    kViewDoublePage = 1,  // pages shown and printed as spreads
};

// The paper of a job. A job keeps its own copy; its pages are `width` x
// `height`.
struct JobPaperInfo {
    // Page units (0.01 mm): the catalogue's 0.1 mm x 10. For a double-page
    // view the width of the whole spread.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string sizeName;  // the paper's display name
    std::int32_t orientation = kPaperLandscape;
    std::int32_t viewStyle = kViewSinglePage;
    std::int32_t unit = 0;  // unit type of the catalogue entry it came from

    friend bool operator==(const JobPaperInfo&, const JobPaperInfo&) = default;
};
