/*
 * Lends out page pictures and holds at most one finish step, that of the page drawn last. A
 * picture taken with Picture comes back through GiveBack, or through Defer once its file is
 * finished or dropped. There is no lock here, so calls have to come one at a time.
 */
#include "output/pictures/PageImageSeries.h"

#include "model/CmdResult.h"
#include "platform/gfx/ImageResolution.h"

#include <algorithm>
#include <utility>

PageImageSeries::~PageImageSeries() { Finish(false); }

bool PageImageSeries::Takes(int kind, int resolution, bool outputQuality, bool inPieces)
{
    // The first call binds the series and is true; a later mismatch changes nothing.
    if (!bound_) {
        bound_ = true;
        kind_ = kind;
        resolution_ = resolution;
        outputQuality_ = outputQuality;
        inPieces_ = inPieces;
    }
    return kind == kind_ && resolution == resolution_ && outputQuality == outputQuality_ && inPieces == inPieces_;
}

QImage PageImageSeries::Picture(const QSize& size, int dpi)
{
    const auto kept = std::find_if(pictures_.begin(), pictures_.end(),
                                   [&size](const QImage& picture) { return picture.size() == size; });
    QImage picture;
    if (kept != pictures_.end()) {
        // Taken out of the list, not copied: a QImage still shared with it would be duplicated by
        // the fill below.
        picture = std::move(*kept);
        pictures_.erase(kept);
    } else {
        // A page of another size frees what the earlier size held.
        pictures_.clear();
        picture = QImage(size, QImage::Format_RGB32);
        if (picture.isNull())
            return picture;
    }
    picture.fill(Qt::white);
    gfx::SetImageDpi(&picture, dpi);
    return picture;
}

void PageImageSeries::GiveBack(QImage picture)
{
    if (!picture.isNull())
        pictures_.push_back(std::move(picture));
}

int PageImageSeries::Defer(QImage picture, std::function<int()> finish)
{
    // The earlier page's failure comes out here, one page late; the new page is taken all the
    // same.
    const int previous = Finish(true);
    pendingPicture_ = std::move(picture);
    pending_ = std::move(finish);
    return previous;
}

int PageImageSeries::Finish(bool keep)
{
    int result = kCmdOk;
    if (pending_ && keep)
        result = pending_();
    // Whatever the finish held of the picture goes with it.
    pending_ = nullptr;
    GiveBack(std::move(pendingPicture_));
    pendingPicture_ = QImage();
    return result;
}
