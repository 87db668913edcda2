/*
 * Pairs an item's snapshot with the function that draws it, so that a worker needs nothing but the
 * task itself.
 */
#pragma once

#include "library/thumbnails/ThumbnailCellBuilder.h"
#include "library/thumbnails/ThumbnailTask.h"

#include <functional>
#include <utility>

// The cell of one list item from its snapshot.
class ThumbnailCellTask : public ThumbnailTask {
public:
    using Builder = std::function<QImage(const ThumbnailSource&)>;

    ThumbnailCellTask(ThumbnailSource source, Builder builder)
        : source_(std::move(source)), builder_(std::move(builder))
    {
    }

    // An empty function throws std::bad_function_call here, which the scheduler's worker turns
    // into a null cell.
    QImage Build() override { return builder_(source_); }

private:
    const ThumbnailSource source_;
    const Builder builder_;
};
