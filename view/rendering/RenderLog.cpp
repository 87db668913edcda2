/*
 * Writes a text log of one rendering into the work folder, if the user's setting for that kind of
 * rendering asks for it. Open starts the file with a head of time and memory figures, and Write
 * adds to it, doing nothing while no file is open. The two failure methods add details of what
 * could not be drawn and then close the file, so a log ends at its first reported failure.
 */
#include "view/rendering/RenderLog.h"

#include "common/CFLString.h"
#include "common/CLocaleNumbers.h"
#include "common/RegistryAccess.h"
#include "common/WorkFolders.h"
#include "model/items/CFLAbstractItem.h"
#include "model/items/CFLItemImage.h"
#include "model/records/BgInfo.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "platform/system/MemoryStatus.h"
#include "platform/gfx/Bitmap.h"
#include "view/ViewLog.h"

#include <QDateTime>

#include <cstdint>

namespace {

// An unknown figure is logged as 0, so a 0 in the log need not mean that no memory was left.
long long AsLogged(const std::optional<std::uint64_t>& bytes)
{
    return bytes ? static_cast<long long>(*bytes) : 0;
}

bool IsImageFrameType(int type)
{
    // Compared as a whole, not as a mask: a type carrying further bits besides these two is not
    // taken for an image frame.
    return type == (kTrackerBitImageFrame | kTrackerBitRect) || type == kTrackerClipartFrame
           || type == kTrackerLayoutFrame;
}

}  // namespace

const char* RenderLog::FileName(RenderLogKind kind)
{
    // The kind's number is the index, so the order here, and in the settings' names below, must
    // follow the enum's values.
    static constexpr const char* kFiles[] = {"PrintLog.txt", "ExportLog.txt", "ViewerLog.txt"};
    return kFiles[static_cast<int>(kind)];
}

const char* RenderLog::SettingName(RenderLogKind kind)
{
    static constexpr const char* kSettings[] = {"PrintLog", "ExportLog", "ViewerLog"};
    return kSettings[static_cast<int>(kind)];
}

std::string RenderLog::LogNumber(double value) { return FormatFixedNumber(value, 6); }

void RenderLog::Open(RenderLogKind kind)
{
    // Closed before the setting is read, so that a log left open by an earlier rendering doesn't
    // take in this one's lines when logging is now off.
    Close();
    std::uint32_t wanted = 0;
    if (!ReadRegDword(platform::RegHive::User, kRegRootPath, SettingName(kind), &wanted) || wanted != 1)
        return;
    std::string folder;
    if (GetWorkFolder(&folder)) {
        file_.setFileName(QString::fromStdString(folder + "/" + FileName(kind)));
        // Truncating drops the former log of the same kind, so the file tells of the latest
        // rendering only.
        if (file_.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
            WriteHead();
            return;
        }
    }
    // The log only tells how a rendering went; one that cannot be kept must
    // not stop the print it would describe, nor be reported for every page.
    if (!creationFailureReported_) {
        // Reached both when there is no work folder and when the file cannot be opened; in the
        // first case the folder may be logged as empty. The flag is not reset by Open or Close, so
        // one log object warns once.
        qCWarning(lcView) << "the rendering log" << FileName(kind) << "cannot be made in the work folder"
                          << folder.c_str();
        creationFailureReported_ = true;
    }
}

void RenderLog::Close()
{
    if (file_.isOpen())
        file_.close();
}

void RenderLog::Write(const std::string& text)
{
    if (file_.isOpen())
        file_.write(text.data(), static_cast<qint64>(text.size()));
}

void RenderLog::WriteHead()
{
    const std::string now = QDateTime::currentDateTime().toString("yyyy/MM/dd HH:mm").toStdString();
    Printf("[LOG Start]%s\r\n", now.c_str());
    const platform::MemoryFigures system = platform::MemoryStatus::Read();
    Printf("Available PageFile:%lld\r\n", AsLogged(system.systemAvailable));
    const std::optional<platform::ProcessMemory> process = platform::MemoryStatus::ReadProcess();
    Printf("Folimo Used Memory:%lld Used Virtual Memory:%lld\r\n",
           process ? static_cast<long long>(process->resident) : 0LL,
           process ? static_cast<long long>(process->committed) : 0LL);
}

void RenderLog::WriteItemFailure(int result, CFLAbstractTracker* tracker)
{
    // Without an open log the tracker isn't questioned at all, which spares fetching its bitmap
    // and text for nothing.
    if (!IsOpen())
        return;
    Printf("!!![[[ERROR:%d]]]!!!Draw Item Error\r\n", result);
    FlRect rect;
    float angle = 0;
    tracker->GetRect(&rect);
    tracker->GetAngle(&angle);
    Printf("ItemType:%d\r\nRect:(%d,%d,%d,%d)\r\nDegree:%s\r\n", tracker->GetItemKind(), rect.left, rect.top,
           rect.right, rect.bottom, LogNumber(angle).c_str());
    CFLAbstractItem* item = nullptr;
    tracker->GetItem(&item);
    const int type = tracker->GetTypeCode();
    // The item must be an image and its tracker an image frame type; other items get just the
    // lines above. The bitmap is fetched only to log whether there is one, 1 or 0.
    if (auto* image = dynamic_cast<CFLItemImage*>(item); image && IsImageFrameType(type)) {
        std::shared_ptr<gfx::Bitmap> bitmap;
        image->GetBitmap(&bitmap);
        const char* path = image->GetFilePath();
        Printf("ID:%s\r\nImage:%d\r\n", path ? path : "", bitmap ? 1 : 0);
    } else if (type == kTrackerTextFrame && item) {
        CFLString* text = nullptr;
        std::string bytes;
        // Failed reading, a null text and a failed conversion all end in the same "NULL String"
        // line.
        if (tracker->GetText(&text) == 1 && text && text->ToMultiByte(&bytes))
            Printf("String:%s\r\n", bytes.c_str());
        else
            Write("NULL String\r\n");
    }
    // Later writes find the file closed and are dropped, which leaves this failure as the last
    // entry.
    Close();
}

void RenderLog::WriteBackgroundFailure(int result, const BgInfo& background)
{
    if (!IsOpen())
        return;
    Printf("!!![[[ERROR:%d]]]!!!BackGround Info Error\r\n", result);
    if (background.bgType == kBgImage) {
        Printf("File Path:%s\r\nImage Instance:%d\r\n", background.imgPath.c_str(), background.image ? 1 : 0);
        // The decoding state can be asked only of an image that exists; without one, the 0 in the
        // line above is all the log says.
        if (background.image)
            Printf("Last Status:%d", background.image->DecodeFailed() ? 1 : 0);
    }
    Close();
}
