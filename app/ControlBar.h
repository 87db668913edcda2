#pragma once

#include <QDockWidget>

// A bar of the main window that carries one pane: docked at its side for
// good, without title bar, never floating or closed by the user. The View
// menu shows and hides it.
class ControlBar : public QDockWidget {
    Q_OBJECT

public:
    ControlBar(const QString& title, const char* name, QWidget* parent);

protected:
    // The client size when neither side is zero; an empty size otherwise.
    QSize ClientSizeForPane() const;
};
