#pragma once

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
class CCdrSoftList {
public:
    // Runs the detection.
    CCdrSoftList();
    CCdrSoftList(const CCdrSoftList&) = delete;
    CCdrSoftList& operator=(const CCdrSoftList&) = delete;

    // Looks for every known program along the search path; always true.
    bool DetectInstalled();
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
