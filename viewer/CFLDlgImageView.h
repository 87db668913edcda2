#pragma once

#include "viewer/FLViewerApi.h"
#include "viewer/ViewerRequests.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <vector>

namespace flviewer {

// The image pane: the current picture, or up to six photos side by side, at
// the viewer's zoom on the viewer's background. It reads the slots at every
// paint through the requests' shallow copies, so it shows what a slot holds
// at that moment: "Bezig met laden..." while a loader works, the background
// for a failed picture, the picture once it is there. A single picture zoomed
// above 100 % scrolls and pans with the hand. Failures it paints become state
// 3 and are reported to the window once, by loadFailed.
class CFLDlgImageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kMaxPictures = 6;

    // loadingText is shown over a picture that is still loading.
    CFLDlgImageView(ViewerRequests& requests, QString loadingText, QWidget* parent);

    void ClearImages();
    // Appends the entry's slot; -1 with six pictures already, else its index.
    int AddImage(int entry, FLVIEWER_SLOT* slot);
    // Replaces picture i, below the picture count.
    void SetImage(int i, int entry, FLVIEWER_SLOT* slot);
    int ShownCount() const { return static_cast<int>(shown_.size()); }
    // Whether the pane still looks every while for pictures loading.
    bool IsWatchingLoads() const { return repaintTimer_.isActive(); }
    // The value of the first picture's slot, 0 without pictures.
    FLVIEWER_SLOT GetFirstImageState() const;
    void SetZoom(int percent);
    int Zoom() const { return zoom_; }
    // Scroll ranges for a single picture zoomed in, from the pane's size less
    // the scroll bars' extents, at the given positions.
    void UpdateScrollBars(int horizontal, int vertical);
    int ScrollX() const;
    int ScrollY() const;

signals:
    // After a paint that met failed pictures: 0 when one had been handled by
    // the host (the message is due), -1 when all were quiet.
    void loadFailed(int reported);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Shown {
        int entry;
        // Painting turns a failure it meets into state 3.
        FLVIEWER_SLOT* slot;
    };

    void DrawCell(QPainter& painter, const ViewerRequests::Picture& picture, const QRect& cell, int zoom);
    void DrawLoading(QPainter& painter, const QRect& cell);
    bool IsScrollable() const;
    void ShowHandIfScrollable();
    void Changed();

    ViewerRequests& requests_;
    const QString loadingText_;
    std::vector<Shown> shown_;
    int zoom_ = 100;
    // Polls loading pictures every 100 ms while one shows.
    QBasicTimer repaintTimer_;
    int repaintNeeded_ = 0;
    QPoint panStart_{-1, -1};
    QPoint panScrollStart_;
};

}  // namespace flviewer
