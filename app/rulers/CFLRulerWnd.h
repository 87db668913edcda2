#pragma once

#include <QWidget>

class CFLJobController;
class CFLRulerCornerView;
class CFLRulerView;
class QGridLayout;
class ViewPageGeometry;

// The main window's client: a fixed 2 x 2 grid of the corner, the top and
// left rulers and the editing view. Nothing in it can be dragged. Rulers are
// 16 pixels deep with 4 pixels between the cells when shown, 0 and 1 when
// hidden; they start hidden.
class CFLRulerWnd : public QWidget {
    Q_OBJECT

public:
    // The rulers show while `controller` (which outlives them) holds a job.
    CFLRulerWnd(QWidget* parent, const CFLJobController& controller);

    // Puts the view in the lower-right cell, the rulers following the page
    // as `geometry` places it; NULL forgets both (the view is going). The
    // rulers and the corner pass the focus on to the view.
    void SetEditView(QWidget* view, const ViewPageGeometry* geometry);

    // Sizes the rulers; `store` makes `show` the user's wish that
    // UpdateRulers follows.
    void ShowRulers(bool show, bool store);
    // Hands the view's position to both rulers, then sizes them: shown while
    // wished for with a job open, hidden without job (forgetting the wish)
    // and when the ruler scale is below 1.
    void UpdateRulers(int kind, int scrollX, int scrollY, int x, int y, int viewWidth, int viewHeight,
                      float scale);

    bool IsRulersShownFlag() const { return shownFlag_; }
    CFLRulerView* HorizontalRuler() const { return top_; }
    CFLRulerView* VerticalRuler() const { return left_; }

private:
    void ApplySize(bool shown);

    const CFLJobController& controller_;
    QGridLayout* grid_;
    CFLRulerCornerView* corner_;
    CFLRulerView* top_;
    CFLRulerView* left_;
    const ViewPageGeometry* view_ = nullptr;
    bool shownFlag_ = false;
    int appliedSize_ = -1;
};
