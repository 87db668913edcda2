// The engine half: neither widgets nor the widget half nor the dialogs.
#include "storage/CFLJobMgr.h"
#include <QDialog>
#include "library/browsers/Browser.h"
#include "dialogs/CFLDlgCreateNewJob.h"
