#pragma once

#include "viewer/ToolButtonRules.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QFrame;

namespace flviewer {

class CFLDlgViewer;
class CFLViewerApp;
class ViewerFlatButton;

// The button strip at the left of the top bar: first, previous, next, last,
// zoom in, zoom out, slide show and close as flat buttons with tooltips, and
// the check box "Gemarkeerd" for album pages. The strip tracks the mouse for
// all its buttons, so the raised edge moves straight from one to the next.
class CFLDlgToolButton : public QWidget {
    Q_OBJECT

public:
    static constexpr int kButtons = 8;
    static constexpr int kMarkedCheck = 4002;

    CFLDlgToolButton(CFLDlgViewer& viewer, QWidget* parent);

    // Builds the buttons for the kind of pictures shown.
    void OnInitDialog(const CFLViewerApp& app, int kind);
    // The enable rules, evaluated anew; the check box shows the mark.
    void UpdateButtons(const ToolButtonState& state, bool marked);
    bool Marked() const;
    void TrackHover(const QPoint& screenPoint);
    void ClearHover();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void OnCommand(int command);
    void OnMarked(bool checked);
    int Hovered() const;

    CFLDlgViewer& viewer_;
    std::array<ViewerFlatButton*, kButtons> buttons_{};
    QFrame* closeSeparator_ = nullptr;
    QCheckBox* marked_ = nullptr;
    // Set while the strip puts the mark of the current picture on the box.
    bool showingMark_ = false;
};

}  // namespace flviewer
