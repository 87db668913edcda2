/*
 * Defines the log category, with messages below warning off by default.
 */
#include "widgets/WidgetsLog.h"

Q_LOGGING_CATEGORY(lcWidgets, "folimo.widgets", QtWarningMsg)
