/*
 * Turns a page template's size, change date and image count into three label and value rows and
 * hands them to CFLInfoWnd, which gets the layout numbers as well. The size text is made by a
 * static method, so it can be built before the base class exists.
 */
#include "library/browsers/CFLPageTemplateInfoWnd.h"

#include "common/StringTable.h"
#include "library/LibraryStringIds.h"

namespace {

constexpr int kPageTemplateLabelSpaces = 27;
constexpr int kPageTemplateValueRight = 258;
constexpr int kPageTemplateWidth = 282;
constexpr float kMillimetresPerUnit = 0.01F;
constexpr float kInchesPerUnit = 0.0003937008F;

}  // namespace

CFLPageTemplateInfoWnd::CFLPageTemplateInfoWnd(int width, int height, const QString& date, int imageCount,
                                               int unitType)
    : CFLInfoWnd({{LoadString(kStringPopupFormat), PaperSizeText(width, height, unitType)},
                  {LoadString(kStringPopupModified), date},
                  {LoadString(kStringPopupImageCount), QString::number(imageCount)}},
                 kPageTemplateLabelSpaces, kPageTemplateValueRight, kPageTemplateWidth)
{
}

CFLPageTemplateInfoWnd::~CFLPageTemplateInfoWnd() = default;

QString CFLPageTemplateInfoWnd::PaperSizeText(int width, int height, int unitType)
{
    // One zero side is enough to drop the whole size.
    if (width == 0 || height == 0)
        return Missing();
    // Sides of 10000 and 15000 give "100.0 mm  x  150.0 mm", or "3.94 in  x  5.91 in" for unit
    // type 0.
    if (unitType != 0) {
        return QString::asprintf("%.1f mm  x  %.1f mm", static_cast<double>(width * kMillimetresPerUnit),
                                 static_cast<double>(height * kMillimetresPerUnit));
    }
    return QString::asprintf("%.2f in  x  %.2f in", static_cast<double>(width * kInchesPerUnit),
                             static_cast<double>(height * kInchesPerUnit));
}
