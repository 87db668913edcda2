/*
 * Defines the Qt logging category that lcCommon() returns to its callers.
 */
#include "common/CommonLog.h"

Q_LOGGING_CATEGORY(lcCommon, "folimo.common")
