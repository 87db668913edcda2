#pragma once

#include "common/CFLString.h"
#include "model/commands/CFLAbstractCommand.h"
#include "platform/FlGeometry.h"

#include <memory>

// The text a text frame's in-place editor commits, with the rectangle and
// auto-size flag the frame takes with it.
class CFLCmdChgTextString : public CFLAbstractCommand {
public:
    // Takes the tracker from `tracker` and the text from `text`, leaving
    // both null.
    CFLCmdChgTextString(CFLAbstractTracker*& tracker, std::unique_ptr<CFLString>& text, const FlRect& newRect,
                        bool newAutoSize);

    // kCmdNotApplicable, with the frame as it was, without tracker or new
    // text, or when the frame's text cannot be read or replaced.
    int Execute() override;
    int Undo() override;
    int Redo() override;

private:
    // The frame takes a copy of `text`, the rectangle and the flag: 1, or
    // `failure` (the copy is freed).
    int Put(const CFLString& text, const FlRect& rect, bool autoSize, int failure);

    std::unique_ptr<CFLString> oldText_;
    std::unique_ptr<CFLString> newText_;
    FlRect oldRect_;
    FlRect newRect_;
    bool newAutoSize_;
    bool oldAutoSize_ = true;
};
