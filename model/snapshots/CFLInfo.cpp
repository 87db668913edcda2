/*
 * Supplies the base Restore, which changes nothing and reports failure.
 */
#include "model/snapshots/CFLInfo.h"

bool CFLInfo::Restore() { return false; }
