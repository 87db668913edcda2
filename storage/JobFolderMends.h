#pragma once

#include "storage/KeptAlbumNames.h"

#include <string>

// What a recovery beside a job did on its own, noted for the next open of
// that job to name to the user: a job put back from the folder an
// interrupted save had moved aside, and folders kept because the program
// could not tell them for its own leftovers (a job folder it did not place
// stood in the job's place, or a job an interrupted replacement was
// removing stood beside a job).
//
// A kept album takes a job folder name of its own beside the job
// (KeptAlbumNames), one no recovery reads as its own, so that no later open
// or save removes it or stumbles over it, and the job window lists it. Its name is noted
// in a file beside the job before the folder takes it, so that a crash at
// any moment of the keeping leaves it named at the next open, once. Where
// that note cannot be written (its name holds no plain file of this
// user's), the name is kept in this run's memory and named from there.
class JobFolderMends {
public:
    // Notes that the job at `target` was put back as it was last saved.
    static void NotePutBack(const std::string& target);

    // Renames `folder`, which holds no album (what stays of a removal), to
    // "<target>.kept-<kind>" ("-2", "-3" ... after it when taken); the new
    // path, or empty when it could not be renamed.
    static std::string SetAside(const std::string& folder, const std::string& target, const std::string& kind);
    // Renames the album at `folder` to the first kept album's name of the
    // kind beside the job that is free in every case, with the new name
    // noted beside the job (and on the disk) first, for the next open of
    // `target` to name. False when the folder could not be renamed.
    static bool Keep(const std::string& folder, const std::string& target, KeptAlbumNames::Kind kind);

    // What the user did that ran the recovery, for the words that name
    // what it kept: an open of the job, a new job made in its place, or a
    // new job of its name that could not be made (nothing was opened).
    enum class Occasion { kOpen, kNewJob, kNewJobNotMade };

    // Names what was noted for `target` to the user, once: the note beside
    // the job is removed once it was shown. Only a plain file is a note,
    // and of it only the lines that name a kept album beside the job, a
    // real folder under a kept album's name of the noted kind: anything
    // else planted there names nothing.
    static void Report(const std::string& target, Occasion occasion = Occasion::kOpen);
    // Names an entry of the note's name that is no plain file (a link, a
    // folder, a pipe), which is never read, written or removed; once per
    // open of the job, by the open.
    static void ReportNoteNotOwn(const std::string& target);
};
