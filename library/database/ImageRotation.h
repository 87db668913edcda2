#pragma once

#include <string>

struct FolderTreeDBCore;

// Turning photos: the thumbnail turns at once, in the work copy, and the
// record keeps the turn; the edit thumbnail and the original follow when the
// turns are applied (before a save commits them). Each turned file keeps a
// backup until its turn has landed, so a turn that fails half-way is put
// back.
class ImageRotation {
public:
    explicit ImageRotation(FolderTreeDBCore& core);

    // kind 0 (the thumbnail) only.
    bool RotateImage(int index, int group, int degrees, int kind);
    bool ApplyPendingRotations();
    void RestoreFailedRotations();
    // The last RestoreFailedRotations put a turn back.
    bool GetRotationsRestored() const { return rotationsRestored_; }

private:
    static bool RotateFile(const std::string& source, const std::string& target, int degrees, bool keepExif,
                           bool freshBackup);

    FolderTreeDBCore& core_;
    bool rotationsRestored_ = false;
};
