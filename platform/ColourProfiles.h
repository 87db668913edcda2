#pragma once

#include "platform/ColourProfile.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace gfx {
class SourceFile;
}

namespace platform {

// Colour management of the program: the profiles embedded in image files, the
// profiles of the working colour spaces, the monitor profile, and conversion
// of pictures between profiles with LittleCMS.
class ColourProfiles {
public:
    // The ICC profile embedded in a JPEG, TIFF or other image file; empty when
    // it has none or cannot be read. A file read already is taken from its
    // bytes.
    static std::vector<std::uint8_t> EmbeddedProfile(const std::string& imagePath);
    static std::vector<std::uint8_t> EmbeddedProfile(const gfx::SourceFile& source);

    // The file name under which a colour space's profile is kept in the colour
    // folder; NULL for a number that names no space.
    static const char16_t* ColourSpaceProfileFileName(int space);

    // The folder of the colour-space profiles; by default under the user's
    // data folder.
    static std::string ColourDirectory();
    static void SetColourDirectory(const std::string& folder);
    // Writes the built-in profiles into the colour folder under their file
    // names, where missing. False when one cannot be written.
    static bool InstallColourSpaceProfiles();

    // A file that holds the profile: the monitor profile's own file when the
    // bytes are the same, else a copy in the cache folder named by the bytes'
    // digest. Empty when it cannot be written.
    static std::string ProfileFilePath(const std::vector<std::uint8_t>& profile);

    // The monitor profile is a file chosen in the preferences; sRGB while
    // none is set or the file cannot be read.
    static void SetMonitorProfilePath(const std::string& path);
    static std::string MonitorProfilePath();
    static ColourProfile OpenMonitorProfile();

    // The image converted from one profile to the other, in the image's own
    // format, alpha kept; a null image when either profile is empty, the image
    // is null or indexed, or the conversion cannot be built.
    static QImage Convert(const QImage& image, const ColourProfile& source, const ColourProfile& target);
    // The same over the image's own pixels where its format allows (32-bit
    // RGB and ARGB), else through a converted copy. False, the image as it
    // was, where Convert gives nothing.
    static bool ConvertInPlace(QImage* image, const ColourProfile& source, const ColourProfile& target);
    // Whether both profiles describe the same colours: their contents are
    // compared, whatever file or name they came from. Two empty profiles are
    // not the same.
    static bool SameProfile(const ColourProfile& a, const ColourProfile& b);
    // How many colour transforms this process has built so far: what a
    // conversion skipped as needless saves.
    static long long TransformsBuilt();
};

}  // namespace platform
