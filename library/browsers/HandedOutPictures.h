#pragma once

#include "viewer/FLViewerApi.h"

#include <QImage>

#include <mutex>
#include <set>

// The pictures a host has handed to the viewer library during one run.
// The viewer asks and hands back from its loader threads, so the list has
// one lock. Each picture is deleted once: a slot that holds a state or a
// picture already back is left alone, and whatever the viewer never handed
// back is deleted with the list.
class HandedOutPictures {
public:
    HandedOutPictures() = default;
    ~HandedOutPictures();
    HandedOutPictures(const HandedOutPictures&) = delete;
    HandedOutPictures& operator=(const HandedOutPictures&) = delete;

    // The slot for `image`; FLVS_EMPTY for a null image.
    FLVIEWER_SLOT HandOut(QImage image);
    void Free(FLVIEWER_SLOT slot);

private:
    std::mutex mutex_;
    std::set<QImage*> pictures_;
};
