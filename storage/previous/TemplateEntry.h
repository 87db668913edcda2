#pragma once

#include <array>
#include <string>

// One template of a previous-version group as the catalogue lists it.
struct TemplateEntry {
    static constexpr int kMaxThumbnailPages = 50;

    std::string name;  // the entry name from "TEMPLATE.INI"
    std::string text1;
    std::string text2;
    std::string text3;
    int pageCount = 0;
    std::string thumbnailFile;
    // Per page (index page - 1), for the first 50 pages: a position and a
    // length in the thumbnail file.
    std::array<int, kMaxThumbnailPages> pageOffsets{};
    std::array<int, kMaxThumbnailPages> pageSizes{};
};
