// The widget half may use widgets and the engine, not the application.
#include "library/browsers/Browser.h"
#include "storage/CFLJobMgr.h"
#include <QWidget>
#include "app/CMainFrame.h"
