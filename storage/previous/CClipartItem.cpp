/*
 * Reads past a clipart record and, when the flag at its byte 32 is 1, the image record right
 * behind it; either one failing fails the item.
 */
#include "storage/previous/CClipartItem.h"

#include "storage/previous/CImageItem.h"
#include "storage/previous/LittleEndianReader.h"

int CClipartItem::ReadFromFile(LittleEndianReader& in, CFLJobController* controller)
{
    LittleEndianReader record(nullptr, 0);
    std::int32_t hasImage = 0;
    if (!ReadTaggedRecord(in, "FLCI", kRecordSize, &record) || !record.Seek(32) || !record.ReadInt32(&hasImage))
        return kFailed;
    if (hasImage != 1)
        return kRead;
    CImageItem image;
    return image.ReadFromFile(in, controller) == kRead ? kRead : kFailed;
}
