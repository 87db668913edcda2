/*
 * Renames the albums kept beside a job under earlier names, with KeptAlbumNames telling their
 * kind.
 */
#include "storage/EarlierKeptAlbums.h"

#include "storage/JobFolderMends.h"
#include "storage/KeptAlbumNames.h"

#include <filesystem>

bool EarlierKeptAlbums::GiveListedNames(const std::string& target)
{
    bool renamed = true;
    for (const std::string& folder : KeptAlbumNames::BesideJob(target)) {
        KeptAlbumNames::Kind kind = KeptAlbumNames::Kind::kOld;
        const std::string name = std::filesystem::path(folder).filename().string();
        // Keep stands left of the &&, so one failed rename does not stop the others.
        if (KeptAlbumNames::IsEarlierKeptNameOf(target, name, &kind))
            renamed = JobFolderMends::Keep(folder, target, kind) && renamed;
    }
    return renamed;
}
