#pragma once

#include <vector>

class CFLAbstractTracker;

// The trackers of a page in drawing order (first = bottom). Arrays are heap
// objects passed by pointer: the page and the commands share the same array
// object, and several arrays may share trackers.
using ItemArray = std::vector<CFLAbstractTracker*>;
