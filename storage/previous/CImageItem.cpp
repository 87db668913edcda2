#include "storage/previous/CImageItem.h"

#include "storage/previous/LittleEndianReader.h"

#include <cstring>

int CImageItem::ReadFromFile(LittleEndianReader& in, CFLJobController*)
{
    LittleEndianReader record(nullptr, 0);
    std::int32_t firstLength = 0;
    std::int32_t secondLength = 0;
    if (!ReadTaggedRecord(in, "FLII", kRecordSize, &record) || !record.Seek(4) || !record.ReadInt32(&firstLength)
        || !record.ReadInt32(&secondLength))
        return kFailed;
    // The first length counts the record too: less than the record is a lie,
    // and both parts must be in the file before anything is copied.
    const std::int64_t firstPart = std::int64_t(firstLength) - kRecordSize;
    if (firstPart < 0 || secondLength < 0 || !in.Fits(firstPart + secondLength, 1))
        return kFailed;
    const std::int64_t dataSize = firstPart + secondLength;
    if (!data_.Reallocate(static_cast<int>(kRecordSize + dataSize)))
        return kFailed;
    auto* address = static_cast<std::uint8_t*>(data_.Lock());
    if (!address) {
        data_.Free();
        return kFailed;
    }
    std::memcpy(address, record.Data(), kRecordSize);
    in.ReadBytes(address + kRecordSize, static_cast<std::size_t>(dataSize));
    data_.Unlock();
    return kRead;
}
