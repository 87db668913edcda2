#pragma once

#include "storage/previous/CItem.h"

#include <string>

// A decoration frame of a previous-version page: the one item that is
// converted. Its frame data (an image block whose stream is a ".dnf" frame)
// is staged as a file of its own in the work folder's "V1_TempList" and
// becomes the layout frame of the current page, with its photo windows.
class CFrameItem : public CItem {
public:
    static constexpr std::int32_t kRecordValues = 8;

    CFrameItem()
        : CItem(kFrame)
    {
    }

    // Refused (-1) when the page already has a layout frame: a page holds one,
    // and nothing is staged for a frame it cannot take.
    int ReadFromFile(LittleEndianReader& in, CFLJobController* controller) override;
    // The staged frame file the layout frame names; empty until one is added.
    const std::string& GetStagingFile() const { return stagingFile_; }

private:
    bool Stage(const void* stream, std::size_t size, int pageIndex, std::string* path) const;
    bool AddLayoutFrame(CFLJobController* controller, const FlSize& pageSize, const std::string& path) const;

    std::string stagingFile_;
};
