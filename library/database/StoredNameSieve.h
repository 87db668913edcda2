#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_set>

// Tells, without the disk, which stored names cannot lead to the file of any
// of a few given ones. Two stored relative names reach one file only when
// they are equal apart from their separators and the case of their letters
// (a name finds a file made on Windows whose case differs), so a name whose
// folded form differs is held back; one let through is compared on the disk
// by the caller. Deleting the files of a few photos thus looks up the names
// of the photos kept only where they may be the same, not every one.
class StoredNameSieve {
public:
    void Add(std::string_view stored);
    // False only for a name that surely leads to another file than every
    // name added.
    bool MayMatch(std::string_view stored) const;

private:
    // A hash of the name's last name (its file's name) in which each run of
    // characters whose case folding may lead outside plain ASCII ('k', 's'
    // and every non-ASCII character) stands as one mark, and every other
    // letter in lower case: two names equal apart from case always have the
    // same key.
    static std::uint64_t Key(std::string_view stored);

    std::unordered_set<std::uint64_t> keys_;
};
