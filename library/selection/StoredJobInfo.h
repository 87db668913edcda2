#pragma once

#include <string>

class CFLAttrJob;

// Changes the name, customer name and comment of a stored job or set
// template in its file, and a new name on disk as well: the file is written
// under the new name and the container renamed after it, so that folder,
// file and name keep agreeing. The old file is kept as "<file>.bkp" until
// everything succeeded; on any failure the disk and the record are put back
// as they were.
class StoredJobInfo {
public:
    struct Texts {
        std::string name;
        std::string customerName;
        std::string comment;
    };

    // The record's current texts (for a template its template attributes').
    static Texts Of(CFLAttrJob& record, bool isTemplate);

    // True when the disk and the record hold the new texts; false when
    // nothing changed. Only an exact change of the name renames, so a change
    // of case renames folder and file too.
    static bool Change(CFLAttrJob& record, bool isTemplate, const Texts& wanted);
};
