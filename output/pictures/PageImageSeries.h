#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <vector>

// What an export of several pages keeps from page to page: its page pictures,
// made once and filled white again for every page instead of a new picture
// of some tens of megabytes each time, and the file of the page drawn last,
// which is finished while the next page is drawn. The first page saved in
// the series sets its kind, resolution and pieces; a save of any other kind
// meanwhile (a page-list thumbnail) stays outside it.
class PageImageSeries {
public:
    PageImageSeries() = default;
    // A file still waiting is dropped: the old file stays as it was.
    ~PageImageSeries();
    PageImageSeries(const PageImageSeries&) = delete;
    PageImageSeries& operator=(const PageImageSeries&) = delete;

    // Whether a save with these arguments belongs to the series; the first
    // one asked about does.
    bool Takes(int kind, int resolution, bool outputQuality, bool inPieces);

    // A white picture of the size at the resolution, one of the series' own
    // when one is free; null when memory runs out.
    QImage Picture(const QSize& size, int dpi);
    // A picture whose file is written, back for a later page.
    void GiveBack(QImage picture);

    // Takes the page's picture and what finishes its file, which reads the
    // picture until it has run (or has been dropped). Answers the result of
    // the page taken before, once its file is finished: 1 or its failure.
    int Defer(QImage picture, std::function<int()> finish);
    // The file waiting finished (its result; 1 when none waits), or dropped
    // when `keep` is false.
    int Finish(bool keep);

private:
    std::vector<QImage> pictures_;
    QImage pendingPicture_;
    std::function<int()> pending_;
    bool bound_ = false;
    int kind_ = 0;
    int resolution_ = 0;
    bool outputQuality_ = false;
    bool inPieces_ = false;
};
