#pragma once

#include "app/rulers/RulerScale.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class CFLJobController;
class ViewPageGeometry;

// A ruler beside the editing view: millimetre or inch ticks over the page
// as the view shows it, and a 1-pixel inverted line where the mouse is.
// Qt paints only in paint events, so the line is kept as a position and
// inverted last in every paint; moving it repaints the old and new strips.
class CFLRulerView : public QWidget {
    Q_OBJECT

public:
    static constexpr QRgb kBackground = 0xFFDEDEDEu;

    // Ticks are drawn while `controller` (which outlives the ruler) holds a
    // job.
    CFLRulerView(bool horizontal, const CFLJobController& controller, QWidget* parent);

    bool IsHorizontal() const { return horizontal_; }
    // Set at every update; nothing is drawn while there is none.
    void SetEditView(const ViewPageGeometry* view) { view_ = view; }

    // Kind 3 moves the mouse line to (x, y); kind 1 repaints the vertical
    // ruler at once, kind 2 the horizontal one, the other ruler and kind 0
    // only invalidate.
    void Update(int kind, int scrollX, int scrollY, int x, int y, int viewWidth, int viewHeight, float scale);

    // Where the mouse line is along the ruler; -1 before the first move.
    int GetMarker() const { return marker_; }

    // The numbers the ruler shows and the box each takes in the ruler (a
    // turned one's box as it stands on the vertical ruler); none without a
    // job or view.
    struct Label {
        QString text;
        QRect box;
    };
    std::vector<Label> Labels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void MoveMarker(int x, int y);
    QRect MarkerStrip(int position) const;
    void DrawScale(QPainter& painter) const;
    RulerScaleInput ScaleInput() const;
    QFont LabelFont() const;

    bool horizontal_;
    const CFLJobController& controller_;
    int scrollX_ = 0;
    int scrollY_ = 0;
    int marker_ = -1;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    float scale_ = 1.0f;
    const ViewPageGeometry* view_ = nullptr;
};
