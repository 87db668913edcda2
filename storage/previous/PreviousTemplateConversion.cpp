/*
 * Derives the new job's paper from an old product's layout, and fills an open job with the
 * product's pages. The two steps are separate: the caller uses the paper to create the job, then
 * passes the controller here. Job and product are matched purely by page number.
 */
#include "storage/previous/PreviousTemplateConversion.h"

#include "common/StoredPath.h"
#include "common/StringTable.h"
#include "model/CFLJobController.h"
#include "model/NotificationHold.h"
#include "platform/ProgressSink.h"
#include "storage/previous/CFLV1TempInfo.h"
#include "storage/previous/CPrintProduct.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kPaperNameBase = 903;
constexpr std::int64_t kPageUnitsPerTenthMm = 10;

std::int32_t PageUnits(std::int64_t tenthsOfMm)
{
    // The product is formed in 64 bits and clamped, so an extreme side from the file saturates
    // instead of wrapping.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(tenthsOfMm * kPageUnitsPerTenthMm, INT32_MIN, INT32_MAX));
}

}  // namespace

JobPaperInfo MakePreviousPaperInfo(const CPrintProduct& product)
{
    CPageLayoutInfo layout;
    product.GetLayoutInfo(&layout);
    const std::int32_t paper = layout.GetValue(CPageLayoutInfo::kPaperNumber);
    const bool orientationOne = layout.GetValue(CPageLayoutInfo::kOrientation) == 1;
    // The previous version stored its poster print on 24 x 36 inch the other way round.
    const bool portrait = product.GetKind() == 1 && paper == 18 ? !orientationOne : orientationOne;
    const std::int32_t a = layout.GetValue(CPageLayoutInfo::kSideA);
    const std::int32_t b = layout.GetValue(CPageLayoutInfo::kSideB);
    // Sorting the sides makes their stored order irrelevant; orientation alone decides. Sides 2970
    // and 2100 in portrait give width 21000 and height 29700.
    const std::int32_t shorter = PageUnits(std::min(a, b));
    const std::int32_t longer = PageUnits(std::max(a, b));

    JobPaperInfo info;
    info.width = portrait ? shorter : longer;
    info.height = portrait ? longer : shorter;
    info.orientation = portrait ? kPaperPortrait : kPaperLandscape;
    info.viewStyle = kViewSinglePage;
    info.unit = 0;
    // The sum is taken in 64 bits so a large paper number cannot overflow. Paper 18 gives string
    // 921; an id outside the unsigned range leaves the name unset.
    const std::int64_t nameId = std::int64_t(paper) + kPaperNameBase;
    if (nameId > 0 && nameId <= UINT32_MAX)
        info.sizeName = LoadString(static_cast<unsigned>(nameId)).toStdString();
    return info;
}

int ConvertPreviousTemplatePages(CFLJobController* controller, const CPrintProduct& product,
                                 platform::ProgressSink* progress)
{
    if (!controller || !controller->GetAttrJob())
        return 0;
    // Held until the function returns, so it also covers the final page selection and the job file
    // write.
    const NotificationHold quiet;
    const int pages = controller->GetPageCount();
    if (progress)
        progress->SetRange(pages);
    for (int number = 1; number <= pages; ++number) {
        // The controller counts pages from 0 and the product from 1, hence the subtraction here
        // but not in GetPage below.
        controller->SelectPage(static_cast<short>(number - 1));
        if (progress)
            progress->SetPosition(number);
        const CPageData* page = product.GetPage(number);
        // The page is null when the job has more pages than the product; such pages are passed
        // over and the loop continues.
        std::string path;
        // A page name that would lead out of the template folder is not read.
        if (page && StoredPathToNative(product.GetFolder(), page->GetFileName(), &path)) {
            CFLV1TempInfo reader;
            reader.ReadFile(path, controller);
        }
    }
    controller->SelectPage(0);
    controller->WriteCurrentJobFile(0);
    return 1;
}
