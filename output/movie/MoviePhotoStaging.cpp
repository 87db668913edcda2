/*
 * Converts photos one by one under free names in the image folder and counts the results in the
 * object. Run loops over ConvertOne, which a caller may also step through itself. The counts are
 * not reset, so a second Run adds to them.
 */
#include "output/movie/MoviePhotoStaging.h"

#include "output/movie/MovieNames.h"
#include "platform/ProgressSink.h"

#include <QFileInfo>

MoviePhotoStaging::MoviePhotoStaging(std::vector<std::string> sources, std::string imageFolder)
    : sources_(std::move(sources)), imageFolder_(std::move(imageFolder))
{
}

MoviePhotoStaging::Step MoviePhotoStaging::ConvertOne(int index)
{
    const std::string& source = sources_[static_cast<std::size_t>(index)];
    std::string target;
    // Names are tested against the disk, so a photo has to be written before the next is named:
    // b/x.png after a/x.jpg gets "(1)" before ".JPG".
    const bool named = ConvertedPhotoName(
        imageFolder_, source, [](const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); },
        &target);
    if (!named)
        return kStepNameTooLong;
    if (converter_.Convert(source, target) != PhotoConverter::kConverted) {
        ++notConverted_;
        return kStepNotConverted;
    }
    ++converted_;
    return kStepConverted;
}

MoviePhotoStaging::Outcome MoviePhotoStaging::Run(platform::ProgressSink* progress, const std::function<bool()>& stop)
{
    Outcome outcome;
    if (progress)
        progress->SetRange(Count());
    for (int i = 0; i < Count(); ++i) {
        if (ConvertOne(i) == kStepNameTooLong) {
            outcome.nameTooLong = true;
            outcome.stopped = true;
            break;
        }
        // Moves for photos left out too, so the bar still reaches its end.
        if (progress)
            progress->SetPosition(i + 1);
        if (stop && stop()) {
            outcome.stopped = true;
            break;
        }
    }
    outcome.converted = converted_;
    outcome.notConverted = notConverted_;
    return outcome;
}
