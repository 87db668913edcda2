#pragma once

#include "viewer/FLViewerApi.h"

#include <QImage>
#include <QStyledItemDelegate>

#include <functional>

namespace flviewer {

class ViewerRequests;

// The strip's cells: the thumbnail fitted into a 120-pixel square, dimmed
// when the full picture failed, the marked icon over it for marked album
// pages, and the caption in a small white box, on the selection colour or the
// viewer's background. Thumbnails are asked for only when a cell is drawn;
// captions at every drawing. Qt's backing store buffers each paint, so cells
// never flicker.
class ViewerStripDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kCellWidth = 144;
    static constexpr int kCellHeight = 151;

    // thumbSlot gives an entry's thumbnail slot, filled on this thread when
    // still empty.
    ViewerStripDelegate(ViewerRequests& requests, std::function<FLVIEWER_SLOT*(int)> thumbSlot, QObject* parent);

    // Drawn over marked entries; a null image draws no mark.
    void SetMarkedIcon(const QImage& icon) { markedIcon_ = icon; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QSize OnMeasureItem() const { return {kCellWidth, kCellHeight}; }
    void OnDrawItem(QPainter& painter, const QStyleOptionViewItem& option, int index) const;

private:
    void DrawThumbnailItem(QPainter& painter, const QStyleOptionViewItem& option, int index) const;
    void DrawThumbnailFrame(QPainter& painter, const QStyleOptionViewItem& option, const QRect& cell) const;
    void DrawThumbnailImage(QPainter& painter, int index, const QRect& cell) const;
    void DrawThumbnailCaption(QPainter& painter, const QStyleOptionViewItem& option, int index,
                              const QRect& cell) const;

    ViewerRequests& requests_;
    std::function<FLVIEWER_SLOT*(int)> thumbSlot_;
    QImage markedIcon_;
};

}  // namespace flviewer
