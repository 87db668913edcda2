// A test program keeps to the rules of the folder it tests.
#include "../../view/CFLViewProxy.h"
#include "model/CFLPage.h"
