#include "viewer/CFLDlgImageView.h"

#include "viewer/ViewerColours.h"

#include <QImage>
#include <QPainter>
#include <QVariantList>

namespace flviewer {

namespace {

// A single picture leaves a margin of the background around it.
constexpr double kSingleShare = 0.95;

}  // namespace

CFLDlgImageView::CFLDlgImageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pane"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    Changed();
}

void CFLDlgImageView::Clear()
{
    shown_.clear();
    Changed();
}

void CFLDlgImageView::AddImage(int index, const FLVIEWER_SLOT* slot)
{
    shown_.push_back({index, slot});
    Changed();
}

void CFLDlgImageView::SetImage(int index, const FLVIEWER_SLOT* slot)
{
    shown_.assign(1, {index, slot});
    Changed();
}

void CFLDlgImageView::SetZoom(int percent)
{
    zoom_ = percent;
    Changed();
}

void CFLDlgImageView::Changed()
{
    // What the pane shows, for those who look at it from outside.
    QVariantList entries;
    for (const Shown& shown : shown_)
        entries.append(shown.index);
    setProperty("shownEntries", entries);
    setProperty("zoom", zoom_);
    update();
}

void CFLDlgImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kViewerBackground);
    if (shown_.empty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int cellWidth = width() / static_cast<int>(shown_.size());
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const FLVIEWER_SLOT value = *shown_[i].slot;
        if (value <= FLVS_QUIET)
            continue;
        const QImage& image = *reinterpret_cast<const QImage*>(value);
        QRect cell(static_cast<int>(i) * cellWidth, 0, cellWidth, height());
        if (shown_.size() == 1)
            cell = QRect(0, 0, qRound(width() * kSingleShare), qRound(height() * kSingleShare));
        if (image.isNull() || cell.isEmpty())
            continue;
        QRect target(QPoint(0, 0), image.size().scaled(cell.size(), Qt::KeepAspectRatio));
        target.moveCenter(shown_.size() == 1 ? rect().center() : cell.center());
        painter.drawImage(target, image);
    }
}

}  // namespace flviewer
