#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class FileOpProgress;

// How a drive holding a path is attached.
enum class DriveKind { Unknown, Fixed, Removable, Remote, CdRom, RamDisk };

// Copy, move, delete and rename of files and folder trees, as the desktop
// shell's file operations do them: a folder goes with everything in it, an
// existing target folder receives the source under its own name, progress is
// reported and can cancel. Symbolic links are copied and deleted as links,
// never followed. Deletion is permanent, and it never enters another mount:
// a mount point below the folder being removed (a user's photo folder bound
// into a job, say) stays with everything it holds, and so do the folders
// that lead to it.
class ShellFiles {
public:
    // Results: 0 success, else one of these.
    enum Error {
        kOk = 0,
        kSourceMissing = 2,
        kInvalidArgument = 87,
        kTargetExists = 183,
        kTargetInsideSource = 1001,
        kIoError = 1002,
        // The rest is removed; the mount points below stayed in place.
        kMountsLeft = 1003,
        kCancelled = 1223,
    };

    struct Options {
        // An existing target gets a free name "name(1).ext", "name(2).ext", ...
        bool renameOnCollision = false;
        // Existing files are replaced without asking.
        bool noConfirmation = false;
        // No progress is reported.
        bool silent = false;
        FileOpProgress* progress = nullptr;
        QString title;
        // Receives (may be NULL) the mount points a delete, or a move that
        // removes its source, left in place.
        std::vector<std::string>* mountsLeft = nullptr;

        // Replaces without asking and reports nothing.
        static Options Quiet()
        {
            Options options;
            options.noConfirmation = true;
            options.silent = true;
            return options;
        }
    };

    // Copies a file or folder tree. When target is an existing folder or ends
    // in '/', the copy goes into it under the source's name; otherwise target
    // is the copy's own path. Missing folders are made. *renamedTo (may be NULL)
    // receives the copy's path when a collision renamed it, else is emptied.
    static int Copy(const std::string& source, const std::string& target, const Options& options,
                    std::string* renamedTo);
    // Moves a file or folder tree; the target is read as for Copy. A move
    // between volumes copies everything, what a mount below the source holds
    // too, but removes the source only up to its mount points.
    static int Move(const std::string& source, const std::string& target, const Options& options);
    // Deletes a file, or a folder with everything in it but the mount points
    // below it (kMountsLeft). A path that is itself a mount point is left
    // whole and named as the one mount left.
    static int Delete(const std::string& path, const Options& options);
    // Renames in place; an existing target is never replaced.
    static int Rename(const std::string& from, const std::string& to, const Options& options);

    // Bytes free for this user on the volume of an existing path.
    static bool FreeSpace(const std::string& path, std::uint64_t* availableBytes);
    static DriveKind GetDriveKind(const std::string& path);
    // True for "/" and for the mount point of any mounted volume.
    static bool IsVolumeRoot(const std::string& path);
};

}  // namespace platform
