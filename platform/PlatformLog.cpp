/*
 * Defines the Qt logging category that messages logged through lcPlatform belong to.
 */
#include "platform/PlatformLog.h"

Q_LOGGING_CATEGORY(lcPlatform, "folimo.platform")
