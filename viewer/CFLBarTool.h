#pragma once

#include <QString>
#include <QWidget>

namespace flviewer {

// The top bar, 37 pixels high across the window. It keeps the counter, the
// zoom text and the mark of the current picture that the window gives it;
// the buttons and the painting of those texts come with the full bar.
class CFLBarTool : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 37;

    explicit CFLBarTool(QWidget* parent);

    void ShowCounter(bool show);
    void SetCounterText(const QString& text);
    void ShowZoomText(bool show);
    void SetZoomText(const QString& text);
    void SetMarked(bool marked);
};

}  // namespace flviewer
