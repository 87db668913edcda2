/*
 * Asks the controller for its view adapter at each call, keeping no copy.
 */
#include "model/trackers/TrackerContext.h"

#include "model/CFLJobController.h"

CFLAbstractViewProxy* TrackerContext::ViewProxy() const { return controller_.GetViewProxy(); }
