#pragma once

#include "model/records/CFLPaperInfo.h"
#include "model/records/PaperLimits.h"

#include <vector>

// The paper catalogue: the standard papers of "paperSets.xml" in the install
// folder, the papers the user defined in the preferences, and the bounds of
// user-defined sizes. One per process: the start-up fills it, the paper
// dialogs read the lists directly, the main window destroys it.
//
// A user-defined paper is stored as the preference value named by its
// 1-based index: seven fields, each followed by the two characters '\' and
// 'n' (not a line break): id, name, width, height (0.1 mm, six decimals),
// printer paper id, driver paper id, print resolution.
class CFLPaperInfoMgr {
public:
    // Created on first use with empty lists and the default limits; NULL
    // when it cannot be allocated.
    static CFLPaperInfoMgr* GetInstance();
    // Empties both lists and deletes the instance; 1.
    static int DestroyInstance();

    virtual ~CFLPaperInfoMgr();
    CFLPaperInfoMgr(const CFLPaperInfoMgr&) = delete;
    CFLPaperInfoMgr& operator=(const CFLPaperInfoMgr&) = delete;

    // Reads "paperSets.xml" of the install folder through the registered
    // storage, then the user-defined papers. 0 when the file is missing (no
    // user-defined papers are read then either); otherwise the reader's
    // answer (0 for a file it cannot read, or without registered storage).
    // Unless the reading succeeds the standard list stays empty and the
    // limits keep their defaults.
    int LoadPaperInfo();
    // Rebuilds the user-defined list from the preferences, in their order.
    // A missing count is written as 0; an empty value ends the list; a
    // malformed value gives a paper with the fields before the first empty
    // or unterminated one (the others 0). 1, or 0 (the list empty) when
    // memory runs out.
    int LoadCustomPapers();
    void ClearStandardPapers();
    void ClearCustomPapers();

    // Stores the paper as the user-defined paper at the 1-based index, in the
    // form LoadCustomPapers reads. Refused (false, nothing written) for an
    // index below 1 and for a name that would not read back: an empty name,
    // which ends the reading of the value, or one holding the separator,
    // which would shift every later field.
    static bool StoreCustomPaper(int index, const CFLPaperInfo& paper);
    // Stores how many user-defined papers there are; false for a negative
    // count.
    static bool StoreCustomPaperCount(int count);

    std::vector<CFLPaperInfo> standardPapers;  // file order
    std::vector<CFLPaperInfo> customPapers;    // preference order
    PaperLimits limits;                        // bounds of user-defined sizes

private:
    CFLPaperInfoMgr() = default;
};
