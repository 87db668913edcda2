#pragma once

#include "storage/previous/CFLV1Handle.h"

#include "platform/FlGeometry.h"

#include <cstdint>
#include <string>

class CFLJobController;
class LittleEndianReader;

// Reads one page file of a previous-version template into the current page
// of the open job: its frame items become the page's layout frame, the other
// items are read and dropped. Also copies a page file's thumbnail out.
class CFLV1TempInfo {
public:
    static constexpr int kOk = 0;
    static constexpr int kNoMemory = 1;
    static constexpr int kBadMagic = 4;
    static constexpr int kCannotOpen = 6;
    static constexpr int kCannotRead = 8;
    static constexpr int kBadVersion = 19;
    static constexpr int kCannotPosition = 20;
    static constexpr int kNoFile = 234;
    static constexpr int kItemsFailed = 482;

    virtual ~CFLV1TempInfo() = default;

    // 0, 6 when the file cannot be opened for reading, else a code of the
    // page data: 8, 4, 19, 1, 20 as the table says, or 482 when an item could
    // not be read or converted (the other items still were).
    int ReadFile(const std::string& path, CFLJobController* controller);
    int ReadPageData(const void* data, std::size_t size, CFLJobController* controller);
    // Writes exactly the thumbnail block into the target (made or emptied);
    // false, and no target written, when the page file cannot be read or its
    // thumbnail does not lie inside it.
    bool ExtractThumbnail(const std::string& pageFile, const std::string& target);

    std::int32_t GetItemCount() const { return itemCount_; }

private:
    struct Header {
        std::int32_t itemCount = 0;
        std::int32_t thumbnailOffset = 0;
        std::int32_t thumbnailSize = 0;
    };
    static int ReadPageHeader(LittleEndianReader& in, Header* header);
    int ReadEntryTable(LittleEndianReader& in, const Header& header);
    static int ReadItems(LittleEndianReader& in, const Header& header, CFLJobController* controller);

    std::int32_t itemCount_ = 0;
    FlRect rect_;
    CFLV1Handle table_;
    CFLV1Handle spare_;
};
