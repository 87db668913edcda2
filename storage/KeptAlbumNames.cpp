/*
 * Builds the names of albums kept beside a job folder and recognises them again later, working on
 * the text of the names; listing the folders beside a job is the one step that reads the disk. A
 * job path is first split into parent, stem and ending, then combined with a row of one table that
 * ties each kind to its note word and its shown text. Recognition takes a name apart by the same
 * pieces, so the building and matching code must spell them alike. Nothing is stored between
 * calls.
 */
#include "storage/KeptAlbumNames.h"

#include "storage/JobFolderPaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr char kJobEnding[] = ".JOB";
constexpr std::size_t kJobEndingSize = sizeof(kJobEnding) - 1;

struct KindNames {
    KeptAlbumNames::Kind kind;
    const char* noteWord;
    // Part of the folder name on disk: with another text here, albums already kept under the old
    // one are no longer recognised.
    const char* shown;
};

constexpr KindNames kKeptAlbumKinds[] = {
    {KeptAlbumNames::Kind::kOld, "old", "vorige opslag"},
    {KeptAlbumNames::Kind::kNew, "new", "onderbroken opslag"},
    {KeptAlbumNames::Kind::kReplaced, "replaced", "vervangen taak"},
};

bool EndsWithJobEnding(const std::string& name)
{
    // A folder named just ".JOB" does not count as having the ending, so the stem is never empty.
    if (name.size() <= kJobEndingSize)
        return false;
    // Only the name's side is upper-cased, so kJobEnding must stay in capitals. The cast matters
    // because toupper is undefined for negative char values.
    return std::equal(name.end() - kJobEndingSize, name.end(), kJobEnding, kJobEnding + kJobEndingSize,
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

// The job's folder name, split into the name the user gave and its ending
// as spelled (a job copied from Windows may end in ".job").
struct JobName {
    fs::path parent;
    std::string stem;
    std::string ending;
};

bool SplitTarget(const std::string& target, JobName* out)
{
    const fs::path key(JobFolderKey(target));
    const std::string name = key.filename().string();
    if (name.empty() || name == "." || name == "..")
        return false;
    out->parent = key.parent_path();
    if (EndsWithJobEnding(name)) {
        out->stem = name.substr(0, name.size() - kJobEndingSize);
        out->ending = name.substr(name.size() - kJobEndingSize);
    } else {
        // Without a job ending the whole name is the stem: "Zomer" gives the same kept names as
        // "Zomer.JOB".
        out->stem = name;
        out->ending = kJobEnding;
    }
    return true;
}

std::string KeptName(const JobName& job, const KindNames& kind, int number)
{
    // "Zomer.job" with kOld and number 2 becomes "Zomer (bewaard, vorige opslag) 2.job".
    // IsKeptNameOf and IsKeptAlbum spell out this same pattern and must change with it.
    std::string name = job.stem + " (bewaard, " + kind.shown + ")";
    if (number > 1)
        name += " " + std::to_string(number);
    return name + job.ending;
}

// The number a name ends in after `base`: none is 1, " N" or "-N" (by
// `separator`) is N from 2 up, written without leading zeros.
bool NumberAfter(const std::string& name, const std::string& base, const std::string& tail, char separator)
{
    // The length test comes first so that base and tail cannot overlap in a short name.
    if (name.size() < base.size() + tail.size() || name.compare(0, base.size(), base) != 0
        || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string middle = name.substr(base.size(), name.size() - base.size() - tail.size());
    if (middle.empty())
        return true;
    // Four characters are the separator and three digits, which fits kMostNumbers and keeps stoi
    // from overflowing; a higher limit needs more room here.
    if (middle.size() < 2 || middle.size() > 4 || middle[0] != separator || middle[1] == '0')
        return false;
    if (!std::all_of(middle.begin() + 1, middle.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int number = std::stoi(middle.substr(1));
    // " 1" is refused, since the first album of a kind is written without a number.
    return number >= 2 && number <= KeptAlbumNames::kMostNumbers;
}

}  // namespace

const char* KeptAlbumNames::NoteWord(Kind kind)
{
    for (const KindNames& names : kKeptAlbumKinds) {
        if (names.kind == kind)
            return names.noteWord;
    }
    return "";
}

bool KeptAlbumNames::FromNoteWord(const std::string& word, Kind* kind)
{
    for (const KindNames& names : kKeptAlbumKinds) {
        if (word == names.noteWord) {
            if (kind)
                *kind = names.kind;
            return true;
        }
    }
    return false;
}

std::string KeptAlbumNames::PathFor(const std::string& target, Kind kind, int number)
{
    JobName job;
    if (number < 1 || number > kMostNumbers || !SplitTarget(target, &job))
        return {};
    for (const KindNames& names : kKeptAlbumKinds) {
        if (names.kind == kind)
            return (job.parent / KeptName(job, names, number)).string();
    }
    return {};
}

bool KeptAlbumNames::IsKeptNameOf(const std::string& target, const std::string& name, Kind* kind)
{
    JobName job;
    if (!SplitTarget(target, &job))
        return false;
    for (const KindNames& names : kKeptAlbumKinds) {
        const std::string base = job.stem + " (bewaard, " + names.shown + ")";
        if (NumberAfter(name, base, job.ending, ' ')) {
            if (kind)
                *kind = names.kind;
            return true;
        }
    }
    return false;
}

bool KeptAlbumNames::IsEarlierKeptNameOf(const std::string& target, const std::string& name, Kind* kind)
{
    JobName job;
    if (!SplitTarget(target, &job))
        return false;
    // The earlier form follows the whole folder name, ending included: "Zomer.JOB.kept-old-2".
    const std::string folder = fs::path(JobFolderKey(target)).filename().string();
    for (const KindNames& names : kKeptAlbumKinds) {
        if (NumberAfter(name, folder + ".kept-" + names.noteWord, "", '-')) {
            if (kind)
                *kind = names.kind;
            return true;
        }
    }
    return false;
}

bool KeptAlbumNames::IsKeptAlbum(const std::string& folder)
{
    JobName album;
    if (!SplitTarget(folder, &album))
        return false;
    const std::string name = fs::path(JobFolderKey(folder)).filename().string();
    for (const KindNames& names : kKeptAlbumKinds) {
        const std::string marker = std::string(" (bewaard, ") + names.shown + ")";
        // The last marker counts, so an album kept from a kept album is traced to the nearest one.
        // "Zomer (bewaard, vorige opslag) 2.JOB" yields the job "Zomer.JOB", and IsKeptNameOf then
        // checks the full name against it, number and ending included.
        const std::size_t at = album.stem.rfind(marker);
        if (at != std::string::npos && at > 0
            && IsKeptNameOf((album.parent / (album.stem.substr(0, at) + album.ending)).string(), name))
            return true;
    }
    return false;
}

std::vector<std::string> KeptAlbumNames::BesideJob(const std::string& target)
{
    std::vector<std::string> kept;
    JobName job;
    if (!SplitTarget(target, &job))
        return kept;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list; an error midway ends the walk with what
    // was found so far.
    for (fs::directory_iterator it(job.parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (it->symlink_status(typeError).type() != fs::file_type::directory)
            continue;
        if (IsKeptNameOf(target, name) || IsEarlierKeptNameOf(target, name))
            kept.push_back(it->path().string());
    }
    // Sorted as text, not by number: " 10" comes before " 2".
    std::sort(kept.begin(), kept.end());
    return kept;
}
