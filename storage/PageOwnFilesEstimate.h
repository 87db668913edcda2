#pragma once

#include "model/ItemArray.h"

#include <cstdint>

class CFLAttrJob;
class CFLAttrPage;
class CFLPage;

// What a save writes of a page's own: its page file and its picture. A file
// the page has already counts its size: the saved one in the job folder, else
// the one its working copy holds (edits render the page's picture there for
// the page list, as the save will). A file not written anywhere yet is
// estimated from what the page holds.
class PageOwnFilesEstimate {
public:
    static std::uint64_t BytesOf(const CFLAttrJob* job, CFLPage* page);

    // A page file grows with the items it lists.
    static std::uint64_t EstimatePageFile(const ItemArray& items);
    // The picture is a JPEG of the page at a fixed size: plain colours and
    // shapes compress well, every picture the page shows adds detail, and no
    // page's picture takes more than its pixels at about a byte each.
    static std::uint64_t EstimatePicture(const ItemArray& items, const CFLAttrPage* attributes);

private:
    // The size of the first of the page's own files that exists, by its
    // stored name, in the job folder or the working copy; 0 when neither
    // holds it.
    static std::uint64_t WrittenSize(const CFLAttrJob* job, const char* storedName);
};
