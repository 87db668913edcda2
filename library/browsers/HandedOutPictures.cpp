/*
 * Turns images into heap copies whose addresses serve as slots, and records each address in a set
 * shared by both calls.
 */
#include "library/browsers/HandedOutPictures.h"

#include <utility>

HandedOutPictures::~HandedOutPictures()
{
    for (QImage* picture : pictures_)
        delete picture;
}

FLVIEWER_SLOT HandedOutPictures::HandOut(QImage image)
{
    if (image.isNull())
        return FLVS_EMPTY;
    auto* picture = new QImage(std::move(image));
    const std::lock_guard lock(mutex_);
    pictures_.insert(picture);
    return reinterpret_cast<FLVIEWER_SLOT>(picture);
}

void HandedOutPictures::Free(FLVIEWER_SLOT slot)
{
    auto* picture = reinterpret_cast<QImage*>(slot);
    const std::lock_guard lock(mutex_);
    // Erasing comes first: a value not in the set yields 0 and is never dereferenced.
    if (pictures_.erase(picture) == 1)
        delete picture;
}
