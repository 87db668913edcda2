#pragma once

#include "storage/previous/CFLV1Handle.h"
#include "storage/previous/CItem.h"

// A photo of a previous-version page: read whole into one movable block and
// not converted.
class CImageItem : public CItem {
public:
    static constexpr std::int32_t kRecordSize = 581;

    CImageItem()
        : CItem(kImage)
    {
    }

    int ReadFromFile(LittleEndianReader& in, CFLJobController* controller) override;
    // The record and both data parts as read.
    CFLV1Handle& GetData() { return data_; }

private:
    CFLV1Handle data_;
};
