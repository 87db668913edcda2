#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

// One CD-writing program found on the machine.
struct CDRSOFT_INFO {
    std::string name;
    // Absolute path of the program; the file existed when the entry was made.
    std::string programPath;
    // Detection leaves it empty.
    std::string extra;
};

// The desktop disc-burning programs installed here, found once when the list
// is made, in the order of the known programs. The program never writes a
// disc itself: it hands the staged files to the program chosen from this
// list.
//
// A program is found by its executable on the search path and named as its
// desktop file names it, in the user's language; without a desktop file it
// keeps our fixed name. Windows programs were found through their registry
// entries (App Paths, uninstall commands) and install folders; none of that
// exists here, so there are no registry readers, path fix-ups or fallbacks.
class CCdrSoftList {
public:
    // Runs the detection with the names of the user's language.
    CCdrSoftList();
    // Runs the detection with the names of that language ("nl_NL", "C").
    explicit CCdrSoftList(const QString& language);
    CCdrSoftList(const CCdrSoftList&) = delete;
    CCdrSoftList& operator=(const CCdrSoftList&) = delete;

    // Looks for every known program along the search path; always true.
    bool DetectInstalled(const QString& language);
    // Appends an entry and answers it; nullptr, adding nothing, when the program
    // path is not an existing file by absolute path or the name is already listed.
    const CDRSOFT_INFO* AddEntry(const std::string& name, const std::string& programPath,
                                 const std::string& extra);
    // Another entry than the one at `skipIndex` (-1 skips none) has exactly
    // this name.
    bool IsListed(const std::string& name, int skipIndex) const;

    bool IsFound() const { return found_; }
    int GetCount() const { return static_cast<int>(entries_.size()); }
    // nullptr outside 0..count-1.
    const CDRSOFT_INFO* GetAt(int index) const;

private:
    bool found_ = false;
    std::vector<std::unique_ptr<CDRSOFT_INFO>> entries_;
};
