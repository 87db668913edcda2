#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace flviewer {

class CFLDlgToolButton;

// The top bar across the viewer window: the button strip at its left and two
// right-aligned texts, the picture counter and the zoom, which keep their
// distance from the right edge as the window is sized.
class CFLBarTool : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool counterVisible READ CounterShown)
    Q_PROPERTY(QString counterText READ CounterText)
    Q_PROPERTY(bool zoomTextVisible READ ZoomShown)
    Q_PROPERTY(QString zoomText READ ZoomText)
    Q_PROPERTY(bool marked READ Marked)

public:
    static constexpr int kHeight = 37;

    explicit CFLBarTool(QWidget* parent);

    // The strip the window made as the bar's child.
    void SetToolButtons(CFLDlgToolButton* buttons) { buttons_ = buttons; }

    void ShowCounter(bool show);
    void SetCounterText(const QString& text);
    void ShowZoomText(bool show);
    void SetZoomText(const QString& text);
    void PlaceCounter();
    void PlaceZoom();
    void PlaceTexts();

    bool CounterShown() const { return counterShown_; }
    QString CounterText() const;
    bool ZoomShown() const { return zoomShown_; }
    QString ZoomText() const;
    bool Marked() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* counter_;
    QLabel* zoom_;
    CFLDlgToolButton* buttons_ = nullptr;
    bool counterShown_ = true;
    bool zoomShown_ = true;
};

}  // namespace flviewer
