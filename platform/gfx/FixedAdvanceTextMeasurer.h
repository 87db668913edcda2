#pragma once

#include "platform/gfx/TextMeasurer.h"

namespace gfx {

// A measurer for tests: every UTF-16 unit advances by the same fraction of the
// em size, and a line is ascent plus descent ems high.
class FixedAdvanceTextMeasurer : public TextMeasurer {
public:
    explicit FixedAdvanceTextMeasurer(float advanceEm = 0.5f, float ascentEm = 0.8f,
                                      float descentEm = 0.2f)
        : advance_(advanceEm), ascent_(ascentEm), descent_(descentEm)
    {
    }

    QSizeF MeasureString(const QString& text, const Font& font) const override
    {
        return QSizeF(text.size() * advance_ * font.emSize, (ascent_ + descent_) * font.emSize);
    }
    float Ascent(const Font& font) const override { return ascent_ * font.emSize; }

private:
    float advance_;
    float ascent_;
    float descent_;
};

}  // namespace gfx
