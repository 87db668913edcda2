#include "storage/previous/CClipartItem.h"

#include "storage/previous/CImageItem.h"
#include "storage/previous/LittleEndianReader.h"

int CClipartItem::ReadFromFile(LittleEndianReader& in, CFLJobController* controller)
{
    if (!in.ReadTag("FLCI", kMaxVersion) || !in.Fits(1, kRecordSize))
        return kFailed;
    LittleEndianReader record(in.Here(), kRecordSize);
    std::int32_t hasImage = 0;
    if (!record.Seek(32) || !record.ReadInt32(&hasImage) || !in.Skip(kRecordSize))
        return kFailed;
    if (hasImage != 1)
        return kRead;
    CImageItem image;
    return image.ReadFromFile(in, controller) == kRead ? kRead : kFailed;
}
