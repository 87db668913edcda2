/*
 * Keeps a pen's dash style and pattern in step: a named style sets the pattern, and an accepted
 * pattern sets the style to Custom.
 */
#include "platform/gfx/GraphicsTools.h"

namespace gfx {

void Pen::SetDashStyle(DashStyle style)
{
    dashStyle_ = style;
    switch (style) {
    case DashStyle::Solid: dashPattern_.clear(); break;
    case DashStyle::Dash: dashPattern_ = {3, 1}; break;
    case DashStyle::Dot: dashPattern_ = {1, 1}; break;
    case DashStyle::DashDot: dashPattern_ = {3, 1, 1, 1}; break;
    case DashStyle::DashDotDot: dashPattern_ = {3, 1, 1, 1, 1, 1}; break;
    case DashStyle::Custom: break;
    }
}

bool Pen::SetDashPattern(const std::vector<float>& pattern)
{
    if (pattern.empty())
        return false;
    // The negated test also refuses NaN, and a refusal leaves the pen unchanged.
    for (float v : pattern)
        if (!(v > 0))
            return false;
    dashPattern_ = pattern;
    dashStyle_ = DashStyle::Custom;
    return true;
}

}  // namespace gfx
