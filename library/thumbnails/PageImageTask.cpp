#include "library/thumbnails/PageImageTask.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <atomic>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kQuality = 90;

// Each writer gets a name of its own, so two makers of one page never share
// a temporary file.
QString TemporaryName(const QString& target)
{
    static std::atomic<unsigned> counter{0};
    return target + QStringLiteral(".part%1").arg(counter.fetch_add(1));
}

}  // namespace

PageImageTask::PageImageTask(std::string pageThumbnail, ThumbnailSource target, Builder builder,
                             std::shared_ptr<PageFileGate> gate, std::uint64_t generation)
    : pageThumbnail_(std::move(pageThumbnail)),
      target_(std::move(target)),
      builder_(std::move(builder)),
      gate_(std::move(gate)),
      generation_(generation)
{
}

QImage PageImageTask::Build()
{
    // A file there now was published for this rebuild: older ones are kept out.
    if (!QFileInfo::exists(QString::fromStdString(target_.path))) {
        MakePageImage(pageThumbnail_, target_.path, [this](const std::function<bool()>& replace) {
            return !gate_ || gate_->PublishIf(generation_, replace);
        });
    }
    return builder_(target_);
}

bool PageImageTask::MakePageImage(const std::string& pageThumbnail, const std::string& target,
                                  const Publisher& publish)
{
    const QImage picture(QString::fromStdString(pageThumbnail));
    if (picture.isNull() || target.empty())
        return false;
    const QImage small = picture.scaled(kWidth, kHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QString finalName = QString::fromStdString(target);
    const QString partName = TemporaryName(finalName);
    if (small.isNull() || !small.save(partName, "JPEG", kQuality)) {
        QFile::remove(partName);
        return false;
    }
    // One rename over the old picture: a reader never finds the name missing.
    const auto replace = [&] {
        std::error_code error;
        std::filesystem::rename(partName.toStdString(), target, error);
        return !error;
    };
    if (!(publish ? publish(replace) : replace())) {
        QFile::remove(partName);
        return false;
    }
    return true;
}
