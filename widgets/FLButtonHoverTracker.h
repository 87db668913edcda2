#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

class FLCtrlButton;

// The hover procedure an owner of flat buttons shares with the others: at
// every pointer move over the owner the first button of the table whose
// rectangle, 3 pixels inside its border, holds the pointer takes the hover,
// and the one that had it loses it in the same step. Disabled and latched
// buttons never take it.
class FLButtonHoverTracker : public QObject {
    Q_OBJECT
public:
    // Pixels a button's rectangle shrinks on every side before it counts.
    static constexpr int kInset = 3;

    // Watches the owner's and the buttons' pointer moves; the buttons are in
    // the owner's table order and stay the owner's.
    FLButtonHoverTracker(QWidget* owner, const std::vector<FLCtrlButton*>& buttons);

    // One step of the procedure for a point in the owner's coordinates.
    void Track(const QPoint& ownerPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect RectInOwner(const FLCtrlButton& button) const;
    // The first button of the table with the hover flag.
    FLCtrlButton* Hovered() const;
    // Takes the hover from one button (or none) to another (or none).
    void MoveHover(FLCtrlButton* had, FLCtrlButton* under);

    QWidget* owner_;
    std::vector<QPointer<FLCtrlButton>> buttons_;
};
