#pragma once

#include <string>

// The file an import into the job reads. A photo whose Exif orientation says
// its pixels are stored turned or mirrored (as cameras store a portrait
// photo) is read from an upright copy of it, made in a staging folder of the
// work copy and removed with this object; the user's file is only read. Any
// other photo, and one whose copy cannot be made, is read as it is.
class UprightImportCopy {
public:
    UprightImportCopy(const std::string& source, const std::string& workFolder);
    ~UprightImportCopy();
    UprightImportCopy(const UprightImportCopy&) = delete;
    UprightImportCopy& operator=(const UprightImportCopy&) = delete;

    // The copy, under the source's own file name, or the source itself.
    const std::string& Path() const { return copy_.empty() ? source_ : copy_; }

    // The source's Exif orientation, as every reader of it takes it.
    int Orientation() const { return orientation_; }

private:
    int orientation_ = 1;
    std::string source_;
    std::string folder_;
    std::string copy_;
};
