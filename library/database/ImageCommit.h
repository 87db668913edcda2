#pragma once

#include <string>
#include <vector>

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
    // Every photo file into "ImageContents" below `targetJobFolder`. A
    // record whose file would land on another record's there (CopyTargetNames)
    // is copied under a free name and from then on names it; false, with
    // nothing written, when no free name can be had.
    bool CopyImageFilesTo(const std::string& targetJobFolder);
    // The records the last copy gave new names get their own back: the Save
    // As that copied them did not land.
    void RevertCopiedNames();
    // Whether CopyImageFilesTo would be refused for two records that land on
    // one file there; their shown names.
    bool FindCopyClash(const std::string& targetJobFolder, std::string* first, std::string* second);

private:
    struct RenamedRecord {
        std::string id;
        std::string thumbnailPath;
        std::string editThumbnailPath;
        std::string originalPath;
    };

    static bool CopyAsNewFile(const std::string& source, const std::string& target);

    FolderTreeDBCore& core_;
    ImageRotation& rotation_;
    std::vector<RenamedRecord> renamed_;
};
