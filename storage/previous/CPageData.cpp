/*
 * Reads an entry's fields in their stored order and stops at the first that fails, leaving the
 * earlier ones set.
 */
#include "storage/previous/CPageData.h"

#include "storage/previous/LittleEndianReader.h"

bool CPageData::Read(LittleEndianReader& in)
{
    std::int32_t version = 0;  // written as 100, never tested
    if (!in.ReadInt32(&version) || !in.ReadText(260, &fileName_))
        return false;
    for (std::int32_t& value : values_) {
        if (!in.ReadInt32(&value))
            return false;
    }
    return true;
}
