/*
 * Defines the shell's log category, with warnings and above enabled by default.
 */
#include "app/shell/AppLog.h"

Q_LOGGING_CATEGORY(lcApp, "folimo.app", QtWarningMsg)
