/*
 * Keeps the page count and pictures, and builds a fresh profile from them for each Text or Write
 * call.
 */
#include "output/ProofEntryFile.h"

#include "output/ProfileFile.h"

#include <cstdio>

void ProofEntryFile::AddImage(int page, const std::string& path)
{
    images_.push_back({page, path});
}

namespace {

ProfileFile Profile(int entryCount, const auto& images)
{
    ProfileFile profile;
    profile.Set("ENTRY", "EntryNum", std::to_string(entryCount));
    for (const auto& image : images) {
        char section[32];
        // At least two digits: page 3 gives IMAGE03, page 120 gives IMAGE120. A page added twice
        // shares one section, where the later path wins.
        std::snprintf(section, sizeof section, "IMAGE%02d", image.page);
        profile.Set(section, "PATH", "\"" + image.path + "\"");
    }
    return profile;
}

}  // namespace

std::string ProofEntryFile::Text() const
{
    return Profile(entryCount_, images_).Text();
}

bool ProofEntryFile::Write(const std::string& path) const
{
    return Profile(entryCount_, images_).Write(path);
}
