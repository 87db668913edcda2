#pragma once

#include <QImage>
#include <QSize>

#include <vector>

// What an export of several pages keeps from page to page: its page picture,
// made once and filled white again for every page instead of a new picture
// of some tens of megabytes each time. The first page saved in the series
// sets its kind, resolution and pieces; a save of any other kind meanwhile
// (a page-list thumbnail) stays outside it.
class PageImageSeries {
public:
    // Whether a save with these arguments belongs to the series; the first
    // one asked about does.
    bool Takes(int kind, int resolution, bool outputQuality, bool inPieces);

    // A white picture of the size at the resolution, the series' own when it
    // has one of that size; null when memory runs out.
    QImage Picture(const QSize& size, int dpi);
    // The picture back once its file is written, for the next page.
    void GiveBack(QImage picture);

private:
    std::vector<QImage> pictures_;
    bool bound_ = false;
    int kind_ = 0;
    int resolution_ = 0;
    bool outputQuality_ = false;
    bool inPieces_ = false;
};
