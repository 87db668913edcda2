#pragma once

#include "app/palettes/PalettePage.h"

#include <string>
#include <vector>

// The photo tab: a group view and an explorer view, one of them visible.
class PhotoPalettePage : public PalettePage {
public:
    using PalettePage::PalettePage;

    static constexpr int kGroupView = 0;
    static constexpr int kExplorerView = 1;

    // Which view is visible.
    virtual int GetViewType() const = 0;
    // The selected pictures of the visible view in list order, at most
    // `limit` (-1: all): the edit thumbnail's full path and the image id in
    // the job's image database, in two parallel lists; the number read. The
    // explorer view imports each chosen file into the database first.
    // Reading counts no use of a picture: the page counts a use only for a
    // photo that became an item.
    virtual int GetSelectedImages(std::vector<std::string>* paths, std::vector<std::string>* ids, int limit) = 0;
    // The number of selected thumbnails of the visible view.
    virtual int GetSelectedCount() const = 0;
    // Shows that view, its list at the page's size.
    virtual void ShowGroupView() = 0;
    virtual void ShowTreeView() = 0;
    // The group view shows every photo of the job anew, its group list
    // refilled with "Alle foto's" current.
    virtual void ShowAllPhotos() = 0;
};
