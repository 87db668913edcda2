/*
 * Builds a list cell from a thumbnail that must first be extracted from a page file. The
 * extraction goes to a part file, which is renamed to the target under the gate's lock, and the
 * builder then runs on the target whether or not that succeeded.
 */
#include "library/thumbnails/OldTemplateThumbnailTask.h"

#include "storage/previous/CFLV1TempInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <atomic>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// Each extraction gets a name of its own, so two fills never share one.
std::string PartName(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    return target + ".part" + std::to_string(counter.fetch_add(1));
}

}  // namespace

OldTemplateThumbnailTask::OldTemplateThumbnailTask(std::string pageFile, ThumbnailSource target, Builder builder,
                                                   std::shared_ptr<PageFileGate> gate, std::uint64_t generation)
    : pageFile_(std::move(pageFile)),
      target_(std::move(target)),
      builder_(std::move(builder)),
      gate_(std::move(gate)),
      generation_(generation)
{
}

QImage OldTemplateThumbnailTask::Build()
{
    if (!QFileInfo::exists(QString::fromStdString(target_.path))) {
        // The part file lies beside its target, "x.part0" for "x", so the rename stays within one
        // folder.
        const std::string part = PartName(target_.path);
        CFLV1TempInfo page;
        const bool extracted = page.ExtractThumbnail(pageFile_, part);
        // A failed extraction never reaches the gate.
        const bool published = extracted && gate_->PublishIf(generation_, [&] {
            std::error_code error;
            std::filesystem::rename(part, target_.path, error);
            return !error;
        });
        if (!published)
            QFile::remove(QString::fromStdString(part));
    }
    return builder_(target_);
}
