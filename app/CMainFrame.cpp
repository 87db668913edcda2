#include "app/CMainFrame.h"

#include <QApplication>

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QApplication::applicationName());
    resize(1024, 768);
}
