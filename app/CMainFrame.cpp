/*
 * Sets up the top-level window with the application's name as its title and a start size of 1024
 * by 768, and keeps the pointer through which other code reaches the editing view.
 */
#include "app/CMainFrame.h"

#include <QApplication>
#include <QCloseEvent>

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QApplication::applicationName());
    resize(1024, 768);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::SetEditView(CFolimoView* view) { editView_ = view; }

void CMainFrame::SetStatusPosition(const QString&) {}

void CMainFrame::SetStatusPageSize(const QString&) {}

void CMainFrame::RebuildView() {}

void CMainFrame::FocusEditView() {}

JobOwnerWindow* CMainFrame::GetJobOwner() { return nullptr; }

void CMainFrame::closeEvent(QCloseEvent* event) { event->accept(); }
