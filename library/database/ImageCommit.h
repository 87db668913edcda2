#pragma once

#include <string>

struct FolderTreeDBCore;
class ImageRotation;

// The photo files a save writes into a job folder: the work copy's new and
// turned files into the committed folder (turns applied first, so that no
// photo is committed half turned), or every file into the folder of a Save
// As; and, once a save has landed, the sources of photos imported by moving
// them let go.
class ImageCommit {
public:
    ImageCommit(FolderTreeDBCore& core, ImageRotation& rotation);

    bool CommitPendingImages();
    // kind 0 original, 1 thumbnail, 2 edit thumbnail.
    bool CommitImageFile(int index, int kind);
    bool ClearPendingFlags();
    void DeleteMovedSources();
    // Every photo file into "ImageContents" below `targetJobFolder`.
    bool CopyImageFilesTo(const std::string& targetJobFolder);

private:
    static bool CopyAsNewFile(const std::string& source, const std::string& target);

    FolderTreeDBCore& core_;
    ImageRotation& rotation_;
};
