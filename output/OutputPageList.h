#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

class CFLJobController;

// Which pages of the open job print or export: one of the selection bits,
// one of the subset bits; the file-type bits travel in the same value and
// the page list ignores them.
namespace PageRangeFlags {
inline constexpr int kAll = 0x1;
inline constexpr int kRange = 0x2;
inline constexpr int kCurrent = 0x4;
inline constexpr int kMarked = 0x8;
inline constexpr int kEvery = 0x10;
inline constexpr int kOddOnly = 0x20;
inline constexpr int kEvenOnly = 0x40;
inline constexpr int kTiff = 0x80;
inline constexpr int kJpeg = 0x100;
}  // namespace PageRangeFlags

// 1-based page numbers in the order they were added, each once.
using OutputPageList = std::vector<std::uint16_t>;

// The pages the flags and range text choose of the controller's job. *ok is
// 0 when the selection itself chose nothing (or the range text is invalid),
// else 1 even when the even/odd subset then removed every page: the dialogs
// put the focus on the control to correct by it.
void MakeOutputPageList(const CFLJobController& controller, int flags, QStringView rangeText,
                        OutputPageList* list, int* ok);

// Items separated by ",", each a page number or a span "a-b", all within
// 1..pageCount; one trailing "," is accepted. An invalid text leaves the
// list empty, whatever it held.
void ParsePageRange(QStringView text, int pageCount, OutputPageList* list);
// One "a-b" item: the pages from the smaller to the larger number, ascending.
bool ParsePageSpan(QStringView item, int pageCount, OutputPageList* list);
// 1 to 99 written plainly: one or two digits, no leading zero, sign or blank.
bool IsPageNumberText(QStringView text);
// A page already listed keeps its first position.
void AddPageUnique(std::uint16_t page, OutputPageList* list);
