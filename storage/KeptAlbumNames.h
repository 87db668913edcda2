#pragma once

#include <string>
#include <vector>

// The names a recovery gives an album it keeps beside a job: a job folder of
// its own, "<job> (bewaard, <what it is>).JOB" (" 2", " 3" ... before the
// ending when taken), so that the job window lists it, it opens like any
// job, and its name says why it is there. No recovery reads such a folder
// as its own, so no later open or save of the job removes it.
//
// Kept albums of an earlier version were named "<job>.JOB.kept-<word>"
// ("-2" ... after it); those names are still known, so that what such a
// version kept can be found and given a listed name.
class KeptAlbumNames {
public:
    enum class Kind {
        kOld,       // the job as it was last saved
        kNew,       // what an interrupted save had written
        kReplaced,  // the job an interrupted Nieuwe taak was replacing
    };

    // The word a note beside the job carries for the kind ("old", "new",
    // "replaced"); false for any other word.
    static const char* NoteWord(Kind kind);
    static bool FromNoteWord(const std::string& word, Kind* kind);

    // The kept album's path beside `target` (a job folder), the `number`th
    // of its kind (1 has no number); empty for a number below 1 or a target
    // without a folder name.
    static std::string PathFor(const std::string& target, Kind kind, int number);
    // Whether `name`, one entry's name beside `target`, is a name PathFor
    // gives (its kind when so). Exact: a name that differs in case or in
    // anything else is not the program's.
    static bool IsKeptNameOf(const std::string& target, const std::string& name, Kind* kind = nullptr);
    // The same for the names of an earlier version.
    static bool IsEarlierKeptNameOf(const std::string& target, const std::string& name, Kind* kind = nullptr);

    // Whether `folder` carries the name a kept album of some job beside it
    // has (not an earlier version's): its job file still names the job it
    // was kept from, and the album is named after its folder instead.
    static bool IsKeptAlbum(const std::string& folder);

    // The folders beside `target` that carry a kept name of it, of either
    // version, in name order; links and files are left out.
    static std::vector<std::string> BesideJob(const std::string& target);

    // The highest number a kept name takes.
    static constexpr int kMostNumbers = 999;
};
