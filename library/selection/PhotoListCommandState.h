#pragma once

#include "library/browsers/ThumbsPhotoInput.h"

// The photo list's buttons: five picture buttons over the list and three
// push buttons below it.
inline constexpr int kAddPhotoButton = 1101;
inline constexpr int kDeletePhotosButton = 1094;
inline constexpr int kRotatePhotosButton = 1287;
inline constexpr int kViewerButton = 1288;
inline constexpr int kSlideShowButton = 1092;
inline constexpr int kBurnCdButton = 1096;
inline constexpr int kExportVideoButton = 1095;
inline constexpr int kClosePhotosButton = 1097;

// Which of the photo list's buttons and menu commands may run, from the
// number of photos in the list, the number selected, whether the template
// data is installed (the CD and video buttons need it) and whether the
// job's photo list can take changes: one that could not be read is kept
// as it lies on disk, so photos are neither added nor deleted.
class PhotoListCommandState {
public:
    static PhotoListCommandState For(int itemCount, int selectedCount, bool templateData, bool photosChangeable);

    // What the list's rules allow; false for any other id.
    bool Allowed(int commandId) const;
    bool Enabled(int commandId) const;

private:
    bool anySelected_ = false;
    bool anyItem_ = false;
    bool templateData_ = false;
    bool photosChangeable_ = false;
};
