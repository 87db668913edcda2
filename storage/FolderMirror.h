#pragma once

#include "platform/files/FileIdentity.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class DiskSync;
}

// The tree steps a save shares between its ways of writing a folder: a
// mirror of a saved folder made of hard links, and the sync of what a save
// wrote into such a mirror.
namespace foldermirror {

// The files of a mirror that are links of the saved folder's, by their path
// in the mirror, with the identity they had when linked.
using LinkedFiles = std::unordered_map<std::string, platform::FileIdentity>;

// Builds `to` (an existing empty folder) as a mirror of the folder `from`,
// without the entries of `from` named in `leftOut`: files as hard links
// (copies where a link cannot be made), noted in `linked`; links copied as
// links and never entered. False on anything it cannot carry over.
bool MirrorTree(const std::filesystem::path& from, const std::filesystem::path& to, LinkedFiles& linked,
                const std::vector<std::string>& leftOut = {});

// Puts on the disk what a save made below `folder` and then the folder's own
// names: the data of every file that is not one of `linked` (the writers
// replace files, so a written file is never such a link), then every folder,
// the deepest first. Links are never entered.
bool SyncWrittenTree(const std::filesystem::path& folder, const LinkedFiles& linked, platform::DiskSync& sync);

}  // namespace foldermirror
