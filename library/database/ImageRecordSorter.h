#pragma once

#include "library/database/ImageInfoRecord.h"
#include "library/database/ImageSortCondition.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class CFLImageFileLocator;

// Sorts image records by an ImageSortCondition with every key read once:
//
//   ImageRecordSorter sorter(condition);
//   { lock; sorter.TakeRecords(records); }   // what the keys need
//   sorter.ReadFileTimes(locator);           // the disk, without the lock
//   { lock; sorter.Sort(records); }
//
// The sort is stable. Records whose original file cannot be read (conditions
// 3 and 4), and records that came into the list after TakeRecords, go last
// in either direction, in their previous order.
class ImageRecordSorter {
public:
    // condition must be one IsImageSortCondition accepts.
    explicit ImageRecordSorter(int condition);

    template <typename Records>
    void TakeRecords(const Records& records)
    {
        for (const auto& record : records) {
            if (record)
                Take(*record);
        }
    }
    void ReadFileTimes(const CFLImageFileLocator* locator);
    template <typename Records>
    void Sort(Records& records) const
    {
        std::stable_sort(records.begin(), records.end(), [this](const auto& a, const auto& b) {
            return Less(std::to_address(a), std::to_address(b));
        });
    }

private:
    struct Key {
        bool readable = false;
        QString text;
        std::string bytes;
        std::uint64_t number = 0;
        std::string originalPath;  // conditions 3 and 4, until the time is read
        bool pending = false;
    };

    bool IsTimeCondition() const;
    void Take(const ImageInfoRecord& record);
    bool Less(const ImageInfoRecord* a, const ImageInfoRecord* b) const;

    int condition_;
    // By record address; only compared, never followed.
    std::unordered_map<const ImageInfoRecord*, Key> keys_;
};
