/*
 * Turns the selection flags and typed range of a print or export into a list of page numbers.
 * MakeOutputPageList picks the pages by flag, handing typed text to ParsePageRange, which cuts it
 * at the commas and passes spans on to ParsePageSpan. Both go through PageNumberOf for the limits
 * and AddPageUnique for duplicates. The even or odd subset is taken last, from the finished list.
 */
#include "output/OutputPageList.h"

#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"

#include <algorithm>

namespace {

// The value of a text that passed IsPageNumberText, checked against the job.
bool PageNumberOf(QStringView text, int pageCount, int* out)
{
    // This test comes first because toInt alone would also take signs and blanks.
    if (!IsPageNumberText(text))
        return false;
    *out = text.toInt();
    return *out >= 1 && *out <= pageCount;
}

void AddAllPages(const CFLJobController& controller, bool markedOnly, OutputPageList* list)
{
    const int count = controller.GetPageCount();
    for (int i = 0; i < count; ++i) {
        CFLPage* page = controller.GetPage(i);
        // A page the controller cannot give counts as unmarked, but is still listed when all pages
        // are asked for.
        if (markedOnly && !(page && page->GetAttrPage()->IsChecked()))
            continue;
        AddPageUnique(static_cast<std::uint16_t>(i + 1), list);
    }
}

}  // namespace

void MakeOutputPageList(const CFLJobController& controller, int flags, QStringView rangeText,
                        OutputPageList* list, int* ok)
{
    *ok = 0;
    list->clear();
    // The first matching branch wins, and kMarked narrows the list even when kAll is set with it.
    if (flags & (PageRangeFlags::kAll | PageRangeFlags::kMarked)) {
        AddAllPages(controller, (flags & PageRangeFlags::kMarked) != 0, list);
    } else if (flags & PageRangeFlags::kCurrent) {
        // The controller answers index 0 without a job or page: only a page
        // that exists may be listed.
        const int index = controller.GetCurrentPageIndex();
        if (index >= 0 && index < controller.GetPageCount())
            list->push_back(static_cast<std::uint16_t>(index + 1));
    } else if (flags & PageRangeFlags::kRange) {
        ParsePageRange(rangeText, controller.GetPageCount(), list);
    }
    if (list->empty())
        return;
    *ok = 1;
    // Runs after *ok is set: page 3 alone with kEvenOnly gives an empty list and *ok 1. With both
    // subset bits set, even wins.
    if (flags & PageRangeFlags::kEvenOnly)
        std::erase_if(*list, [](std::uint16_t page) { return page % 2 != 0; });
    else if (flags & PageRangeFlags::kOddOnly)
        std::erase_if(*list, [](std::uint16_t page) { return page % 2 == 0; });
}

void ParsePageRange(QStringView text, int pageCount, OutputPageList* list)
{
    list->clear();
    QStringView rest = text;
    // The body runs at least once, so that empty text reaches the empty-item check and is refused.
    // "1,3-5," leaves nothing after its last comma and ends the loop, while "1,,2" yields an empty
    // item and fails.
    do {
        const qsizetype comma = rest.indexOf(u',');
        const QStringView item = comma < 0 ? rest : rest.left(comma);
        rest = comma < 0 ? QStringView() : rest.mid(comma + 1);
        bool valid = !item.isEmpty();
        if (valid && item.contains(u'-')) {
            valid = ParsePageSpan(item, pageCount, list);
        } else if (valid) {
            int page = 0;
            valid = PageNumberOf(item, pageCount, &page);
            if (valid)
                AddPageUnique(static_cast<std::uint16_t>(page), list);
        }
        // Pages of earlier valid items are dropped too: "1,x" lists nothing.
        if (!valid) {
            list->clear();
            return;
        }
    } while (!rest.isEmpty());
}

bool ParsePageSpan(QStringView item, int pageCount, OutputPageList* list)
{
    const qsizetype dash = item.indexOf(u'-');
    // No dash, or one in front as in "-3", leaves no first number.
    if (dash < 1)
        return false;
    int first = 0;
    int last = 0;
    // Both ends are checked before a page is added. In "1-2-3" the second part is "2-3", which is
    // no page number.
    if (!PageNumberOf(item.left(dash), pageCount, &first) || !PageNumberOf(item.mid(dash + 1), pageCount, &last))
        return false;
    if (first > last)
        std::swap(first, last);
    for (int page = first; page <= last; ++page)
        AddPageUnique(static_cast<std::uint16_t>(page), list);
    return true;
}

bool IsPageNumberText(QStringView text)
{
    if (text.isEmpty() || text.size() > 2 || text.front() == u'0')
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void AddPageUnique(std::uint16_t page, OutputPageList* list)
{
    if (std::find(list->begin(), list->end(), page) == list->end())
        list->push_back(page);
}
