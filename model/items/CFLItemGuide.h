#pragma once

#include "model/items/CFLItemLine.h"

// A horizontal (kind 12) or vertical (kind 13) guide. It announces no
// attribute, though its tracker keeps stroke values for drawing it.
class CFLItemGuide : public CFLItemLine {
public:
    // A vertical guide; the page reader sets the stored kind afterwards.
    CFLItemGuide();
    std::unique_ptr<CFLAbstractItem> Clone() const override;
    // The view adapter's guide; -20 without view.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;

private:
    CFLItemGuide(const CFLItemGuide& other) = default;
};
