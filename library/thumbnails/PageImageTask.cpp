#include "library/thumbnails/PageImageTask.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <atomic>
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

PageImageTask::PageImageTask(std::string pageThumbnail, ThumbnailSource target, Builder builder)
    : pageThumbnail_(std::move(pageThumbnail)), target_(std::move(target)), builder_(std::move(builder))
{
}

QImage PageImageTask::Build()
{
    if (!QFileInfo::exists(QString::fromStdString(target_.path)))
        MakePageImage(pageThumbnail_, target_.path);
    return builder_(target_);
}

bool PageImageTask::MakePageImage(const std::string& pageThumbnail, const std::string& target)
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
    QFile::remove(finalName);
    if (!QFile::rename(partName, finalName)) {
        QFile::remove(partName);
        return false;
    }
    return true;
}
