/*
 * Turns a frame file's pixel size and resolution into two rows of label and value, and hands them
 * to the base window with this window's layout numbers.
 */
#include "library/browsers/CFLDnfInfoWnd.h"

#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "platform/frames/FrameFiles.h"

#include <cmath>

namespace {

constexpr int kFrameLabelSpaces = 30;
constexpr int kFrameValueRight = 258;
constexpr int kFrameWidth = 282;

std::vector<CFLInfoWnd::Row> FrameRows(const platform::FrameFileInfo& info, const QString& missing)
{
    // Rounded before the test for zero: 299.7 shows as 300 dpi, and 0.4 counts as not given.
    const int resolution = static_cast<int>(std::lround(info.dpiX));
    const QString size = info.width != 0 && info.height != 0
                             ? QStringLiteral("%1 x %2 pixel").arg(info.width).arg(info.height)
                             : missing;
    return {{LoadString(kStringPopupFormat), size},
            {LoadString(kStringPopupResolution), resolution != 0 ? QStringLiteral("%1 dpi").arg(resolution) : missing}};
}

}  // namespace

CFLDnfInfoWnd::CFLDnfInfoWnd(const platform::FrameFileInfo& info)
    : CFLInfoWnd(FrameRows(info, Missing()), kFrameLabelSpaces, kFrameValueRight, kFrameWidth)
{
}

CFLDnfInfoWnd::~CFLDnfInfoWnd() = default;
