#include "storage/previous/CTextItem.h"

#include "storage/previous/LittleEndianReader.h"

int CTextItem::ReadFromFile(LittleEndianReader& in, CFLJobController*)
{
    if (!in.ReadTag("FLTI", kMaxVersion) || !in.Fits(1, kRecordSize))
        return kFailed;
    LittleEndianReader record(in.Here(), kRecordSize);
    std::int32_t length = 0;
    if (!record.Seek(8) || !record.ReadInt32(&length) || !in.Skip(kRecordSize))
        return kFailed;
    if (length <= 0)
        return kRead;
    const std::int32_t units = length / 2;
    return in.ReadText(units, &text_) ? kRead : kFailed;
}
