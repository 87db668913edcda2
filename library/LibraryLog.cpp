/*
 * Defines the logging category declared in the header, named folimo.library.
 */
#include "library/LibraryLog.h"

Q_LOGGING_CATEGORY(lcLibrary, "folimo.library")
