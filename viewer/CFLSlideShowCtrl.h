#pragma once

#include <QPoint>
#include <QWidget>

#include <array>

class QToolButton;

namespace flviewer {

class CFLDlgViewer;

// The slide show's toolbar over the image pane: previous, next, play, pause,
// stop and end, behind a gripper. Dragged by the gripper or a border it
// follows the mouse, kept inside the pane so that it can always be reached.
class CFLSlideShowCtrl : public QWidget {
    Q_OBJECT

public:
    enum Button { kPrevious = 4026, kNext, kPlay, kPause, kStop, kEnd };
    static constexpr int kBorder = 4;
    static constexpr int kGripper = 8;
    static constexpr int kButtonSide = 28;

    // toolbar is the strip of six 20 x 20 pictures, magenta as the key.
    CFLSlideShowCtrl(CFLDlgViewer& viewer, const QImage& toolbar, QWidget* pane);

    void SetButtonEnabled(int button, bool enabled);
    bool IsButtonEnabled(int button) const;
    QToolButton* ButtonOf(int button) const;
    // Puts the bar at the pane's bottom left.
    void PlaceAtCorner();
    // Keeps the whole bar inside the pane.
    void KeepInside();
    // Whether the user moved the bar since it was put at the corner.
    bool Dragged() const { return dragged_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect InsideRect() const;
    void OnButton(int button);
    void MoveInside(QPoint topLeft);

    CFLDlgViewer& viewer_;
    std::array<QToolButton*, 6> buttons_{};
    // Whether the gripper holds the mouse: a global point cannot say it, as
    // screens left of or above the primary one have negative coordinates.
    bool gripping_ = false;
    QPoint dragStart_;
    QPoint dragOrigin_;
    bool dragged_ = false;
};

}  // namespace flviewer
