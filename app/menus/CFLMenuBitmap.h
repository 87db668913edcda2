#pragma once

#include "platform/gfx/CFLBitmap.h"

#include <vector>

// The pictures of the owner-drawn menus by command id, one table for the
// program. It is a ProgramStatics row: made before the application and
// gone after it, while the pictures it holds are loaded only once the
// application exists.
class CFLMenuBitmap {
public:
    static constexpr int kRow = 30;

    // The program's table; NULL outside main()'s ProgramStatics.
    static CFLMenuBitmap* Instance();

    // False, changing nothing, when the command already has a picture or the
    // picture does not load.
    bool AddBitmap(int commandId, int bitmapId);
    // NULL when the command has no picture.
    const CFLBitmap* FindBitmap(int commandId) const;

private:
    struct Entry {
        int commandId;
        CFLBitmap bitmap;
    };
    std::vector<Entry> entries_;
};

// Into the program's table; false without one.
bool AddBitmap(int commandId, int bitmapId);
