#pragma once

#include "library/browsers/JobFolderScan.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class FileOpProgress;
}

// Copies and moves one stored job (a ".JOB" folder) or set template (a
// ".STF" folder) into another folder of the store, on disk only. The copy
// takes the first free name X.JOB, X(1).JOB, ... of the target; under a new
// name its job or template file is renamed after the folder and its stored
// name rewritten, so folder, file and name always agree.
//
// Nothing is lost on the way: a move on one volume is a rename, a move to
// another volume deletes the source only after the copy has been checked
// whole, and any failure or cancel leaves the source as it was and removes
// whatever part of the copy was made.
class StoredJobFiles {
public:
    // Where the volume and the copy come from; tests put their own.
    struct Seams {
        // The volume a path lies on; none when it cannot be looked at.
        std::function<std::optional<std::uint64_t>(const std::string& path)> volumeOf;
        // Copies the folder tree to `to`, a path that does not exist yet: a
        // platform::ShellFiles result (0 success).
        std::function<int(const std::string& from, const std::string& to)> copyTree;
        // What the copy reports its bytes to and asks whether to go on; the
        // default copy only.
        platform::FileOpProgress* progress = nullptr;
    };

    enum class Outcome { kCopied, kMoved, kFailed };
    struct Result {
        Outcome outcome = Outcome::kFailed;
        // The copy's or the moved folder's path.
        std::string placedAt;
    };

    explicit StoredJobFiles(const JobStoreKind& kind);
    StoredJobFiles(const JobStoreKind& kind, Seams seams);

    // Puts `container` (with its job or template file `file` inside) into
    // `targetFolder`: a copy when `copy`, else a move. Refused (kFailed,
    // nothing touched) when the target is no folder or lies inside the
    // source.
    Result Place(const std::string& container, const std::string& file, const std::string& targetFolder,
                 bool copy) const;

    // Whether the two paths lie on one volume; false when either cannot be
    // looked at.
    bool SameVolume(const std::string& a, const std::string& b) const;

    // Writes the record's job file (job) or template file (template), as the
    // lists read them back.
    static bool WriteRecord(CFLAttrJob& record, bool isTemplate);

private:
    bool IsTemplate() const;
    // Renames `file` inside `container` after the container and writes that
    // name into it; false leaves the file under its old name.
    bool NameAfterContainer(const std::string& container, const std::string& file) const;
    Result Rename(const std::string& container, const std::string& file, const std::string& placeAt) const;
    Result CopyTo(const std::string& container, const std::string& file, const std::string& placeAt,
                  bool keepSource) const;
    // The copy has every file of the source at its size.
    bool IsWholeCopy(const std::string& source, const std::string& copy) const;

    const JobStoreKind& kind_;
    Seams seams_;
};
