/*
 * Picks which selected photos stay when there are more than the viewer can show. Two walks
 * outwards from the caret fill one list, first with new entries and then with those of the
 * previous selection. A shared mark per entry keeps the second walk from taking an entry twice,
 * and whatever is selected but unmarked as kept is reported as dropped.
 */
#include "viewer/SelectionLimit.h"

#include <algorithm>

namespace flviewer {

namespace {

enum Mark : unsigned char { kNone = 0, kPrevious = 1, kKept = 2 };

// One walk outwards from the caret, the downward cursor first; keeps the
// selected entries that pass the test until the limit is reached.
template <typename Test>
void Walk(const std::vector<bool>& selected, int caret, std::size_t limit, std::vector<Mark>& marks,
          std::vector<int>& kept, Test keepable)
{
    const int count = static_cast<int>(selected.size());
    int down = caret;
    int up = caret + 1;
    // The range test is needed because one cursor may run past its end while the other still has
    // entries to visit.
    auto consider = [&](int index) {
        if (index < 0 || index >= count || kept.size() >= limit)
            return;
        if (selected[index] && keepable(marks[index])) {
            marks[index] = kKept;
            kept.push_back(index);
        }
    };
    while ((down >= 0 || up < count) && kept.size() < limit) {
        consider(down--);
        consider(up++);
    }
}

}  // namespace

SelectionLimit LimitSelection(const std::vector<bool>& selected, const std::vector<int>& previous, int caret)
{
    const int count = static_cast<int>(selected.size());
    std::vector<Mark> marks(selected.size(), kNone);
    for (int index : previous) {
        if (index >= 0 && index < count)
            marks[index] = kPrevious;
    }
    const std::size_t selectedCount = static_cast<std::size_t>(std::count(selected.begin(), selected.end(), true));
    const std::size_t limit = std::min<std::size_t>(selectedCount, kMaxShownPhotos);
    // At -1 the walk only goes up, at count only down.
    caret = std::clamp(caret, -1, count);

    SelectionLimit result;
    // With 0 to 6 selected, 0 to 5 previous and the caret at 6, this walk keeps 6, the next adds
    // 5, 4, 3, 2, 1, and 0 is dropped.
    Walk(selected, caret, limit, marks, result.kept, [](Mark mark) { return mark != kPrevious && mark != kKept; });
    Walk(selected, caret, limit, marks, result.kept, [](Mark mark) { return mark != kKept; });
    if (result.kept.size() < selectedCount) {
        for (int i = 0; i < count; ++i) {
            if (selected[i] && marks[i] != kKept)
                result.dropped.push_back(i);
        }
    }
    std::reverse(result.kept.begin(), result.kept.end());
    return result;
}

}  // namespace flviewer
