/*
 * Turns a stored frame into the current page's layout frame. The fixed record gives the data
 * length and the geometry, the image block behind it gives the pixel size and the frame stream,
 * and that stream is written to a file, decoded and handed to the controller with its photo
 * windows. The checks on record, page and block come before the staging, so a frame refused there
 * leaves no file; one already written is removed when adding the frame fails.
 */
#include "storage/previous/CFrameItem.h"

#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "platform/MulDiv.h"
#include "platform/gfx/Bitmap.h"
#include "storage/previous/ImageBlock.h"
#include "storage/previous/LittleEndianReader.h"
#include "storage/previous/PreviousFiles.h"
#include "view/imaging/ImagingHelpers.h"

#include <QFile>
#include <QTemporaryFile>

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int kUnitsPerInch = 254;
constexpr int kPixelsPerInch = 360;

std::int32_t ItemUnits(std::int32_t pixels)
{
    // Pixels at 360 per inch become units of 1/254 inch: 720 pixels are 2 inches, so 508 units.
    return static_cast<std::int32_t>(MulDiv(pixels, kUnitsPerInch, kPixelsPerInch));
}

}  // namespace

int CFrameItem::ReadFromFile(LittleEndianReader& in, CFLJobController* controller)
{
    LittleEndianReader record(nullptr, 0);
    if (!ReadTaggedRecord(in, "FLFI", kRecordValues * 4, &record))
        return kFailed;
    std::array<std::int32_t, kRecordValues> values{};
    // Cannot run short: the record holds exactly the 8 * 4 = 32 bytes taken here, so the results
    // are not tested.
    for (std::int32_t& value : values)
        record.ReadInt32(&value);
    const std::int32_t dataLength = values[2];
    if (!in.Fits(dataLength, 1) || !controller)
        return kFailed;
    CFLPage* page = controller->GetCurrentPage();
    CFLAbstractTracker* existing = nullptr;
    if (!page || page->GetLayoutFrame(&existing) == kCmdOk)
        return kFailed;

    const std::uint8_t* data = in.Here();
    ImageBlockHeader header;
    if (!ReadImageBlockHeader(data, static_cast<std::size_t>(dataLength), &header))
        return kFailed;
    // The first positive size an item gets becomes its initial size, so this call keeps the size
    // of the frame image, and the SetSize at the end then changes only the current one.
    SetSize(ItemUnits(header.width), ItemUnits(header.height));

    FlSize pageSize;
    if (!controller->GetPageSize(&pageSize))
        return kFailed;
    std::string path;
    const std::size_t streamOffset = static_cast<std::size_t>(header.streamOffset);
    if (!Stage(data + streamOffset, static_cast<std::size_t>(dataLength) - streamOffset,
               controller->GetCurrentPageIndex(), &path))
        return kFailed;
    if (!AddLayoutFrame(controller, pageSize, path)) {
        // Nothing names the file: it would only wait for the next start.
        QFile::remove(QString::fromStdString(path));
        return kFailed;
    }
    stagingFile_ = path;
    SetCenter(values[3], values[4]);
    SetSize(values[5], values[6]);
    return kRead;
}

bool CFrameItem::Stage(const void* stream, std::size_t size, int pageIndex, std::string* path) const
{
    std::string folder;
    if (!GetV1TempFolder(&folder))
        return false;
    // A name of its own for every frame: a layout frame of an unsaved job
    // names its file until the job is saved, so no later frame may reuse it.
    QTemporaryFile file(QString::fromStdString(folder) + "/" + QString::number(pageIndex + 1) + "-XXXXXX.dnf");
    // The file has to outlive this object, because the layout frame goes on naming it; a failure
    // after the open must therefore remove it by hand.
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    const qint64 bytes = static_cast<qint64>(size);
    if (file.write(static_cast<const char*>(stream), bytes) != bytes || !file.flush()) {
        file.remove();
        return false;
    }
    *path = file.fileName().toStdString();
    return true;
}

bool CFrameItem::AddLayoutFrame(CFLJobController* controller, const FlSize& pageSize, const std::string& path) const
{
    std::vector<PhotoWindowRect> windows;
    std::unique_ptr<gfx::Bitmap> bitmap =
        DecodeFrameFileWithWindows(path.c_str(), 0, 0, pageSize.cx, pageSize.cy, &windows);
    if (!bitmap)
        return false;
    return controller->AddLayoutFrame(std::shared_ptr<gfx::Bitmap>(std::move(bitmap)), path.c_str(), windows)
           == kCmdOk;
}
