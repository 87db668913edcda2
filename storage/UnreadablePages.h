#pragma once

class CFLAttrJob;
class CFLAttrPage;

// The pages of an opened job whose files cannot be read. Such a page stays
// in its place, empty and marked unreadable, so that the rest of the job can
// be worked on and its files are kept for whoever can repair them.
class UnreadablePages {
public:
    // Why the page's file could not be read, as a string-table id: it lies
    // outside the job folder, is missing, is empty, or is damaged or holds
    // something not allowed.
    static int ReasonFor(const CFLAttrJob& job, const CFLAttrPage& page);
    // Puts an empty page with the attributes the job file gave
    // (`fromJobFile`), marked unreadable for `reasonStringId`, in the place
    // of page `index`, whose reading may have left half its items.
    static void ReplaceWithEmptyPage(CFLAttrJob& job, int index, const CFLAttrPage& fromJobFile, int reasonStringId);
    // One message naming every unreadable page of the job with its reason;
    // nothing when all pages were read.
    static void Report(const CFLAttrJob& job);
};
