#include "output/ProofEntryFile.h"

#include "platform/files/ReplacingFile.h"

#include <algorithm>
#include <cstdio>

void ProofEntryFile::AddImage(int page, const std::string& path)
{
    images_.push_back({page, path});
}

std::string ProofEntryFile::Text() const
{
    std::string text = "[ENTRY]\r\nEntryNum=" + std::to_string(entryCount_) + "\r\n";
    for (const Image& image : images_) {
        char section[32];
        std::snprintf(section, sizeof section, "[IMAGE%02d]\r\n", image.page);
        text += section;
        text += "PATH=\"" + image.path + "\"\r\n";
    }
    return text;
}

bool ProofEntryFile::Write(const std::string& path) const
{
    // A profile value ends at the line's end: a path with a line break in it
    // (a folder may be named so) would end early and add lines of its own.
    const bool breaksLines = std::any_of(images_.begin(), images_.end(), [](const Image& image) {
        return image.path.find_first_of("\r\n") != std::string::npos;
    });
    if (breaksLines)
        return false;
    const std::string text = Text();
    return platform::ReplacingFile::WriteWhole(path, text.data(), text.size());
}
