#pragma once

#include "common/CFLString.h"

#include <memory>

class CFLAbstractTracker;
class CFLAbstractViewProxy;

// The file-name captions of photo frames.

// The file name of the frame's photo; empty for an empty frame or one the
// photo database has no record of.
std::unique_ptr<CFLString> CaptionText(CFLAbstractViewProxy& view, const CFLAbstractTracker& frame);

// The frame's caption, when it has one, names the photo the frame now shows,
// as the view adapter's photo records know it. Nothing without adapter.
void RefreshCaption(CFLAbstractViewProxy* view, CFLAbstractTracker* frame);
