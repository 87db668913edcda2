#pragma once

#include "storage/previous/CItem.h"

// A clipart of a previous-version page, with the image record that may follow
// it: read and not converted.
class CClipartItem : public CItem {
public:
    static constexpr std::int32_t kRecordSize = 36;

    CClipartItem()
        : CItem(kClipart)
    {
    }

    int ReadFromFile(LittleEndianReader& in, CFLJobController* controller) override;
};
