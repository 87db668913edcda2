/*
 * Turns the list's counts and two conditions into four flags once, then answers each command from
 * them. The state is a snapshot: after the list or selection changes, a new one has to be made
 * with For.
 */
#include "library/selection/PhotoListCommandState.h"

PhotoListCommandState PhotoListCommandState::For(int itemCount, int selectedCount, bool templateData,
                                                bool photosChangeable)
{
    PhotoListCommandState state;
    state.anySelected_ = selectedCount > 0;
    state.anyItem_ = itemCount > 0;
    state.templateData_ = templateData;
    state.photosChangeable_ = photosChangeable;
    return state;
}

// A button and its menu commands share a case so that they agree. With five photos, none selected
// and no template data, the viewer and sorting are allowed, but rotating and the CD are not.
bool PhotoListCommandState::Allowed(int commandId) const
{
    switch (commandId) {
    case kDeletePhotosButton:
    case kCmdDeletePhotos: return anySelected_ && photosChangeable_;
    case kRotatePhotosButton:
    case kCmdRotateLeft:
    case kCmdRotateRight:
    case kCmdRotate180: return anySelected_;
    case kViewerButton:
    case kSlideShowButton:
    case kCmdSortByDate:
    case kCmdSortByName:
    case kCmdViewPhotos:
    case kCmdSlideShow:
    case kCmdSelectAllPhotos: return anyItem_;
    case kBurnCdButton:
    case kExportVideoButton: return anyItem_ && templateData_;
    case kAddPhotoButton: return photosChangeable_;
    case kClosePhotosButton: return true;
    default: return false;
    }
}

bool PhotoListCommandState::Enabled(int commandId) const { return Allowed(commandId); }
