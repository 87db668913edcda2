#pragma once

#include <string>

// Writes a photo as a JPEG no larger than a box, with its aspect kept, for an
// outside program (the movie exporter, the CD player) that takes small
// pictures. A large JPEG is decoded at a reduced size that still covers the
// box, so the full picture is never held. The copy takes the photo's
// modification time, which such programs sort by.
class PhotoConverter {
public:
    enum Result { kConverted = 0, kSourceMissing, kSourceUnreadable, kNotWritten };

    PhotoConverter(int boxWidth, int boxHeight) : boxWidth_(boxWidth), boxHeight_(boxHeight) {}

    // Any thread; one conversion holds one photo at a time.
    Result Convert(const std::string& source, const std::string& target) const;

private:
    int boxWidth_;
    int boxHeight_;
};
