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
    // The pane's new client size, never with a zero side: a bar shrunk to
    // nothing leaves its pane as it was. Nothing by default.
    virtual void ResizePane(QSize client);
    void resizeEvent(QResizeEvent* event) override;
};
