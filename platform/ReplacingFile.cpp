/*
 * Picks an unused name beside the target, renames that file over the target on Commit, and
 * otherwise deletes it on destruction.
 */
#include "platform/ReplacingFile.h"

#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace platform {

ReplacingFile::ReplacingFile(const std::string& target)
    : target_(target)
{
    if (target.empty())
        return;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string candidate
            = target + ".part" + std::to_string(QRandomGenerator::global()->bounded(1000000));
        std::error_code error;
        // symlink_status does not follow links, so a dangling link also counts as taken.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            temporary_ = candidate;
            return;
        }
    }
}

ReplacingFile::~ReplacingFile()
{
    if (temporary_.empty())
        return;
    std::error_code error;
    std::filesystem::remove(temporary_, error);
}

bool ReplacingFile::Commit()
{
    if (temporary_.empty())
        return false;
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error)
        return false;
    // Cleared so that the destructor has nothing to remove and a second Commit returns false.
    temporary_.clear();
    return true;
}

}  // namespace platform
