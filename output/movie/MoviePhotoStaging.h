#pragma once

#include "output/PhotoConverter.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class ProgressSink;
}

// Converts the photos of a movie, one at a time and in their order, into the
// exchange folder the exporter reads: each no larger than 800 x 600, under a
// name of its own there.
class MoviePhotoStaging {
public:
    // What one photo's step came to.
    enum Step { kStepConverted = 0, kStepNotConverted, kStepNameTooLong };

    static constexpr int kBoxWidth = 800;
    static constexpr int kBoxHeight = 600;

    MoviePhotoStaging(std::vector<std::string> sources, std::string imageFolder);

    int Count() const { return static_cast<int>(sources_.size()); }
    // Converts photo `index`; the steps run one after the other, on any
    // thread. A photo that is missing, cannot be read or cannot be written is
    // counted and left out. A name too long for the folder ends the staging.
    Step ConvertOne(int index);

    struct Outcome {
        int converted = 0;
        int notConverted = 0;
        // Stopped by the user or by a name too long: the folder is incomplete.
        bool stopped = false;
        bool nameTooLong = false;
    };
    // All photos in turn, the bar moved after each; `stop` is asked between
    // photos.
    Outcome Run(platform::ProgressSink* progress, const std::function<bool()>& stop);

    int Converted() const { return converted_; }
    int NotConverted() const { return notConverted_; }

private:
    std::vector<std::string> sources_;
    std::string imageFolder_;
    PhotoConverter converter_{kBoxWidth, kBoxHeight};
    int converted_ = 0;
    int notConverted_ = 0;
};
