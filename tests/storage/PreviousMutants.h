#pragma once

// Damaged previous-version files put through every reader of the import:
// the job file, the page file with a job open, the thumbnail copy, the
// image-block header and the INI reader. Each must answer a code of its own
// and write nothing but its staging and thumbnail files. Shared by the
// mutation program and the optional libFuzzer target.

#include "common/WorkFolders.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemImage.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/CFLPageEditServices.h"
#include "model/records/JobPaperInfo.h"
#include "platform/system/Registry.h"
#include "storage/previous/CFLV1TempInfo.h"
#include "storage/previous/CPrintProduct.h"
#include "storage/previous/ImageBlock.h"
#include "storage/previous/LegacyProfileFile.h"
#include "view/window/ViewPageEditServices.h"

#include "support/FileBytes.h"
#include "support/TestJobSession.h"
#include "support/StandardRegistry.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace previousmutants {

namespace fs = std::filesystem;

// Settings, a work folder and a one-page job of one square inch, so that a
// frame that survives its mutation is decoded small.
class MutantBench {
public:
    MutantBench()
    {
        const std::string root = dir_.path().toStdString();
        platform::Registry::OpenDefault(QString::fromStdString(root + "/settings/user.json"),
                                        QString::fromStdString(root + "/settings/machine.json"));
        SetWorkFolder(root + "/work");
        ResetWorkFolderCache();
        CFLPageEditServices::Register(&pageEdit_);
        controller_ = session_.Start();
        if (!controller_)
            return;
        auto job = std::make_unique<CFLAttrJob>();
        job->InsertPage(std::make_unique<CFLPage>(), -1);
        JobPaperInfo paper;
        paper.width = 2540;
        paper.height = 2540;
        job->SetPaperInfo(&paper);
        ready_ = controller_->OpenJob(std::move(job)) && controller_->SelectPage(0);
    }
    ~MutantBench()
    {
        session_.End();
        CFLPageEditServices::Register(nullptr);
        fltest::ReopenStandardRegistry();
        ResetWorkFolderCache();
    }
    MutantBench(const MutantBench&) = delete;
    MutantBench& operator=(const MutantBench&) = delete;

    bool IsReady() const { return ready_ && dir_.isValid(); }

    // The staged file the page's layout frame shows, empty without one. The
    // frame is taken off the page and its file removed, so that the next
    // mutant finds the page as the first did.
    std::string TakeOffAddedFrame()
    {
        CFLPage* page = controller_->GetCurrentPage();
        CFLAbstractTracker* frame = nullptr;
        if (!page || page->GetLayoutFrame(&frame) != 1)
            return {};
        CFLAbstractItem* item = nullptr;
        const auto* image = frame->GetItem(&item) ? dynamic_cast<CFLItemImage*>(item) : nullptr;
        const std::string staged = image && image->GetFilePath() ? image->GetFilePath() : "";
        while (controller_->GetUndoCount() > 0 && controller_->Undo() == 1) {
        }
        controller_->DiscardHistory();
        std::error_code ec;
        if (!staged.empty())
            fs::remove(staged, ec);
        return staged;
    }
    CFLJobController* Controller() const { return controller_; }
    std::string Root() const { return dir_.path().toStdString(); }
    // One file serves as the job file of a template folder and as a page file.
    std::string MutantFolder() const { return Root() + "/template"; }
    std::string MutantFile() const { return MutantFolder() + "/FOLIMO.JOF"; }
    std::string Thumbnail() const { return Root() + "/thumb.jpg"; }
    std::string V1Temp() const { return Root() + "/work/V1_TempList"; }

    // Every file and folder below the root but the settings, the mutant, its
    // thumbnail and the staging folder itself.
    std::set<std::string> Strays() const
    {
        const std::set<std::string> expected = {"settings", "settings/user.json", "settings/machine.json",
                                                "template", "template/FOLIMO.JOF", "thumb.jpg", "work",
                                                "work/V1_TempList"};
        std::set<std::string> strays;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(Root(), ec); it != fs::recursive_directory_iterator(); ++it) {
            const std::string name = fs::relative(it->path(), Root()).generic_string();
            if (!expected.count(name))
                strays.insert(name);
        }
        return strays;
    }

private:
    QTemporaryDir dir_;
    ViewPageEditServices pageEdit_;
    fltest::TestJobSession session_;
    CFLJobController* controller_ = nullptr;
    bool ready_ = false;
};

inline std::int32_t Int32At(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return static_cast<std::int32_t>(value);
}

// Empty when the mutant was handled as the readers promise, else what went wrong.
inline std::string Check(const QByteArray& bytes, MutantBench& bench)
{
    const auto* data = bytes.constData();
    const auto size = static_cast<std::size_t>(bytes.size());
    if (!testfiles::WriteFile(bench.MutantFile(), bytes.toStdString()))
        return "mutant not written";

    CPrintProduct product(bench.MutantFolder());
    const int job = product.ReadJobFile();
    if (job != 0 && job != CPrintProduct::kJobFileFailed)
        return "job file answered " + std::to_string(job);
    if (job != 0 && product.GetPageCount() != 0)
        return "a refused job file kept pages";

    CFLV1TempInfo reader;
    const int page = reader.ReadFile(bench.MutantFile(), bench.Controller());
    static const std::set<int> pageCodes = {0, 1, 4, 8, 19, 20, 482};
    if (!pageCodes.count(page))
        return "page file answered " + std::to_string(page);

    std::error_code ec;
    fs::remove(bench.Thumbnail(), ec);
    const bool copied = reader.ExtractThumbnail(bench.MutantFile(), bench.Thumbnail());
    if (!copied && fs::exists(bench.Thumbnail()))
        return "a thumbnail was written for a refused page file";
    if (copied) {
        const std::int32_t offset = Int32At(bytes, 47);
        const std::int32_t length = Int32At(bytes, 51);
        if (testfiles::ReadFile(bench.Thumbnail()) != bytes.mid(offset, length).toStdString())
            return "the thumbnail is not the block the header names";
    }

    int width = 0;
    int height = 0;
    if (GetImageBlockSize(data, size, &width, &height) && (size < 47 || std::memcmp(data, "FIFI", 4) != 0))
        return "an image block without its header gave a size";

    LegacyProfileFile ini;
    std::string value;
    if (ini.Parse(bytes, 1252) && ini.GetString("GROUPS", "GROUP_1", &value)
        && value.size() > 4 * LegacyProfileFile::kMaxValueChars)
        return "an INI value past its length";

    // A frame that was added stays staged for its layout frame; one that
    // could not be added leaves no staged file behind.
    const std::string added = bench.TakeOffAddedFrame();
    if (!added.empty()
        && fs::path(added).parent_path().lexically_normal() != fs::path(bench.V1Temp()).lexically_normal())
        return "the layout frame shows a file outside the staging folder";
    if (fs::exists(bench.V1Temp()) && !fs::is_empty(bench.V1Temp(), ec))
        return "a staged frame was left behind";
    return {};
}

}  // namespace previousmutants
