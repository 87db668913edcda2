#include "storage/previous/CImageItem.h"

#include "storage/previous/LittleEndianReader.h"

#include <cstring>

int CImageItem::ReadFromFile(LittleEndianReader& in, CFLJobController*)
{
    if (!in.ReadTag("FLII", kMaxVersion) || !in.Fits(1, kRecordSize))
        return kFailed;
    LittleEndianReader record(in.Here(), kRecordSize);
    std::int32_t firstLength = 0;
    std::int32_t secondLength = 0;
    if (!record.Seek(4) || !record.ReadInt32(&firstLength) || !record.ReadInt32(&secondLength))
        return kFailed;
    // The first length counts the record too: less than the record is a lie,
    // and together both parts must be in the file before anything is copied.
    const std::int64_t firstPart = std::int64_t(firstLength) - kRecordSize;
    if (firstPart < 0 || secondLength < 0)
        return kFailed;
    const std::int64_t total = std::int64_t(kRecordSize) + firstPart + secondLength;
    if (!in.Fits(total, 1) || total > INT32_MAX)
        return kFailed;
    if (!data_.Reallocate(static_cast<int>(total)))
        return kFailed;
    void* address = data_.Lock();
    if (!address || !in.ReadBytes(address, static_cast<std::size_t>(total))) {
        data_.Free();
        return kFailed;
    }
    data_.Unlock();
    return kRead;
}
