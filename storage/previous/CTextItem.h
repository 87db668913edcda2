#pragma once

#include "storage/previous/CItem.h"

#include <string>

// A text of a previous-version page: read and not converted.
class CTextItem : public CItem {
public:
    static constexpr std::int32_t kRecordSize = 232;

    CTextItem()
        : CItem(kText)
    {
    }

    int ReadFromFile(LittleEndianReader& in, CFLJobController* controller) override;
    const std::string& GetText() const { return text_; }

private:
    std::string text_;
};
