#pragma once

#include <QMainWindow>

// The editor's main window. For now it holds no panes of its own.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(QWidget* parent = nullptr);
};
