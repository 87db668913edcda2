#pragma once

#include <QLoggingCategory>

// The shell's log; its informational lines (off unless the logging rules
// switch them on) mark the steps of start-up.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
