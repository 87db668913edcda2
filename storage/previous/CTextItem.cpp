/*
 * Reads a text item: its tagged record gives a length in bytes at offset 8, halved here to count
 * UTF-16 units; zero or less means no text.
 */
#include "storage/previous/CTextItem.h"

#include "storage/previous/LittleEndianReader.h"

int CTextItem::ReadFromFile(LittleEndianReader& in, CFLJobController*)
{
    LittleEndianReader record(nullptr, 0);
    std::int32_t length = 0;
    if (!ReadTaggedRecord(in, "FLTI", kRecordSize, &record) || !record.Seek(8) || !record.ReadInt32(&length))
        return kFailed;
    if (length <= 0)
        return kRead;
    const std::int32_t units = length / 2;
    return in.ReadText(units, &text_) ? kRead : kFailed;
}
