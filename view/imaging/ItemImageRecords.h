#pragma once

#include <string>

class CFLAbstractTracker;
class CFLItemPhoto;

// The photo library's records behind image items, found by the item's image
// id through the registered ImageRecordServices: their use counters and the
// paths of their files.
class ItemImageRecords {
public:
    // One use more, or one less while there is any; 1, or -20 without item,
    // record service or record.
    static int ChangeImageUse(const CFLItemPhoto* item, bool add);
    // Path kind 0 the source picture, 1 its thumbnail, 2 its edit thumbnail:
    // the whole path inside the record's folder when `fullPath`, else the
    // stored name's file name (the text after its last `\` or `/`). 1; -20
    // without image item, record service or record, -44 for another kind,
    // -18 when the paths cannot be resolved inside the record's folder.
    static int GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int pathKind, bool fullPath);
};
