/*
 * Reads a page file held in memory in stages over one reader: the header, the table behind the
 * thumbnail, then the item entries. The entries are read from where the table stage left the
 * position, so the order is fixed, and the first stage that fails ends the read. An item is
 * created from its type, reads through a reader of its own and is dropped; what lasts is what it
 * hands to the controller. Copying out the thumbnail shares the header check but skips the item
 * stages.
 */
#include "storage/previous/CFLV1TempInfo.h"

#include "storage/previous/CItem.h"
#include "storage/previous/LittleEndianReader.h"
#include "storage/previous/PreviousFiles.h"

#include <QFile>

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kHeaderSize = 55;
constexpr std::int32_t kTableRounding = 32;

// The thumbnail as the header places it: inside the file, or not at all.
bool ThumbnailFits(const LittleEndianReader& in, std::int32_t offset, std::int32_t size)
{
    // Widened before adding, since two values near 2147483647 would overflow a 32-bit sum; a block
    // that ends exactly at the end of the file still fits.
    return offset >= 0 && size >= 0 && std::uint64_t(offset) + std::uint64_t(size) <= in.Size();
}

}  // namespace

int CFLV1TempInfo::ReadFile(const std::string& path, CFLJobController* controller)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadPreviousFile(path, &bytes))
        return kCannotOpen;
    return ReadPageData(bytes.data(), bytes.size(), controller);
}

int CFLV1TempInfo::ReadPageData(const void* data, std::size_t size, CFLJobController* controller)
{
    if (!data && size != 0)
        return kNoFile;
    rect_ = FlRect{};
    LittleEndianReader in(data, size);
    Header header;
    int code = ReadPageHeader(in, &header);
    if (code == kOk)
        code = ReadEntryTable(in, header);
    if (code == kOk)
        code = ReadItems(in, header, controller);
    if (code != kOk)
        return code;
    itemCount_ = header.itemCount;
    return kOk;
}

int CFLV1TempInfo::ReadPageHeader(LittleEndianReader& in, Header* header)
{
    // This one test covers the header reads below, whose results are not looked at: the last field
    // fills bytes 51 to 54.
    if (in.Size() < kHeaderSize)
        return kCannotRead;
    char magic[4];
    std::uint16_t version = 0;
    in.ReadBytes(magic, sizeof magic);
    in.ReadUInt16(&version);
    if (std::memcmp(magic, "FLDF", 4) != 0 && std::memcmp(magic, "FLSF", 4) != 0)
        return kBadMagic;
    if (version > LittleEndianReader::kMaxTagVersion)
        return kBadVersion;
    in.Seek(38);
    in.ReadInt32(&header->itemCount);
    in.Seek(47);
    in.ReadInt32(&header->thumbnailOffset);
    in.ReadInt32(&header->thumbnailSize);
    return kOk;
}

int CFLV1TempInfo::ReadEntryTable(LittleEndianReader& in, const Header& header)
{
    if (header.itemCount <= 0)
        return kOk;
    // Counts and offsets are outside input: the table must lie in the file
    // before its block is made.
    const std::int64_t tableAt = std::int64_t(header.thumbnailOffset) + header.thumbnailSize;
    // Both signs are tested first, so that a negative field cannot cancel out into a plausible
    // position: offset -10 with size 110 would give 100.
    if (header.thumbnailOffset < 0 || header.thumbnailSize < 0 || !in.Seek(tableAt) || !in.Fits(header.itemCount, 4))
        return kCannotRead;
    // Rounds the count up to a multiple of 32 entries of 4 bytes: 33 items give 64 entries and a
    // 256-byte block, of which 132 bytes are filled.
    const std::int64_t rounded = (std::int64_t(header.itemCount) + kTableRounding - 1) / kTableRounding * kTableRounding;
    if (!table_.Reallocate(static_cast<int>(rounded * 4)))
        return kNoMemory;
    void* address = table_.Lock();
    if (!address) {
        table_.Free();
        return kNoMemory;
    }
    in.ReadBytes(address, static_cast<std::size_t>(header.itemCount) * 4);
    table_.Unlock();
    return kOk;
}

int CFLV1TempInfo::ReadItems(LittleEndianReader& in, const Header& header, CFLJobController* controller)
{
    if (header.itemCount <= 0)
        return kOk;
    // The entries start right after the table's itemCount * 4 bytes, not after the rounded size,
    // and must all be there before the vector is sized by the count.
    if (!in.Fits(header.itemCount, 8))
        return kCannotRead;
    struct ItemEntry {
        std::int32_t type = 0;
        std::int32_t offset = 0;
    };
    std::vector<ItemEntry> entries(static_cast<std::size_t>(header.itemCount));
    for (ItemEntry& entry : entries) {
        in.ReadInt32(&entry.type);
        in.ReadInt32(&entry.offset);
    }
    bool marked = false;
    for (const ItemEntry& entry : entries) {
        // A negative offset ends the whole read at once, while a bad type or record only marks the
        // result; the items before it have already been read.
        if (entry.offset < 0)
            return kCannotPosition;
        // An offset past the end positions like a file would; the record read then fails.
        LittleEndianReader record(in.Data(), in.Size());
        const bool placed = record.Seek(entry.offset);
        std::unique_ptr<CItem> item = CItem::Create(entry.type);
        if (!placed || !item || item->ReadFromFile(record, controller) < 0)
            marked = true;
    }
    return marked ? kItemsFailed : kOk;
}

bool CFLV1TempInfo::ExtractThumbnail(const std::string& pageFile, const std::string& target)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadPreviousFile(pageFile, &bytes))
        return false;
    LittleEndianReader in(bytes.data(), bytes.size());
    Header header;
    if (ReadPageHeader(in, &header) != kOk || !ThumbnailFits(in, header.thumbnailOffset, header.thumbnailSize))
        return false;
    CFLV1Handle block(header.thumbnailSize);
    void* address = block.Lock();
    if (!address || !in.Seek(header.thumbnailOffset)
        || !in.ReadBytes(address, static_cast<std::size_t>(header.thumbnailSize)))
        return false;
    // A cache file of the photo library: written in place, and gone again when
    // the write fails half-way.
    QFile file(QString::fromStdString(target));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 size = header.thumbnailSize;
    // QFile buffers its writes, so a full disk may show only at the flush; both must succeed for
    // the target to stay.
    if (file.write(static_cast<const char*>(address), size) == size && file.flush())
        return true;
    file.remove();
    return false;
}
