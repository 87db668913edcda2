#pragma once

// How an image database names its files: a job database relative to its
// ImageContents folders, in the stored form ("Thumbnails\x.tif"); a folder
// database by absolute paths.
enum class ImageInfoPathForm {
    kRelative,
    kAbsolute,
};
