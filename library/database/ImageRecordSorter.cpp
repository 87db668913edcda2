/*
 * Orders records by keys copied beforehand, so that comparing touches neither the records nor the
 * disk. Take stores what the condition needs, ReadFileTimes turns the stored paths into times, and
 * Less looks the keys up by record address. Under a time condition ReadFileTimes has to run before
 * the sort; without it no key is readable and the order stays as it was.
 */
#include "library/database/ImageRecordSorter.h"

#include <cstring>

ImageRecordSorter::ImageRecordSorter(int condition)
    : condition_(condition)
{
}

bool ImageRecordSorter::IsTimeCondition() const
{
    return condition_ == kSortTimeAscending || condition_ == kSortTimeDescending;
}

void ImageRecordSorter::Take(const ImageInfoRecord& record)
{
    Key key;
    switch (condition_) {
    case kSortNameAscending:
    case kSortNameDescending:
        key.bytes = record.displayName;
        break;
    case kSortTypeAscending:
    case kSortTypeDescending: {
        const char* type = record.fileInfo.summary.sizeTypeName;
        // The length is bounded by the field's size, so a type text without a NUL is not read past
        // its end.
        key.bytes.assign(type, strnlen(type, sizeof record.fileInfo.summary.sizeTypeName));
        break;
    }
    case kSortSizeAscending:
    case kSortSizeDescending:
        key.number = record.fileInfo.fileSize;
        break;
    // The time conditions: only the path and the flag are copied here, and the key stays
    // unreadable until ReadFileTimes succeeds for it.
    default:
        key.originalPath = record.originalPath;
        key.pending = record.pending;
        break;
    }
    key.text = QString::fromStdString(key.bytes);
    key.readable = !IsTimeCondition();
    keys_[&record] = std::move(key);
}

void ImageRecordSorter::ReadFileTimes(const CFLImageFileLocator* locator)
{
    if (!IsTimeCondition())
        return;
    for (auto& entry : keys_) {
        Key& key = entry.second;
        key.readable = ImageInfoRecord::ReadOriginalFileTime(locator, key.originalPath, key.pending, &key.number);
    }
}

bool ImageRecordSorter::Less(const ImageInfoRecord* a, const ImageInfoRecord* b) const
{
    const auto foundA = keys_.find(a);
    const auto foundB = keys_.find(b);
    const bool readableA = foundA != keys_.end() && foundA->second.readable;
    const bool readableB = foundB != keys_.end() && foundB->second.readable;
    // A readable key goes before an unreadable or absent one in both directions. Two without a key
    // count as equal, which keeps the ordering consistent for stable_sort.
    if (!readableA || !readableB)
        return readableA && !readableB;
    const Key& keyA = foundA->second;
    const Key& keyB = foundB->second;
    int order = 0;
    if (condition_ == kSortSizeAscending || condition_ == kSortSizeDescending || IsTimeCondition()) {
        order = keyA.number < keyB.number ? -1 : (keyA.number > keyB.number ? 1 : 0);
    } else {
        order = keyA.text.compare(keyB.text, Qt::CaseInsensitive);
        // Texts that differ only in case are settled by their bytes: "A.jpg" goes before "a.jpg"
        // when ascending.
        if (order == 0)
            order = keyA.bytes.compare(keyB.bytes);
    }
    // Descending conditions are the even numbers. Equal keys give false either way, so the order
    // is not simply negated.
    const bool descending = condition_ % 2 == 0;
    return descending ? order > 0 : order < 0;
}
