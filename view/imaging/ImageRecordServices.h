#pragma once

#include "common/RegisteredService.h"

#include <string>

// What the view adapter asks of the photo library about the photo an image
// item names by its image id: the library lies above the view, implements
// this and the document registers it. Without it no id has a record.
class ImageRecordServices : public RegisteredService<ImageRecordServices> {
public:
    enum class Lookup { kFound, kNoRecord, kUnresolved };

    // The three file names of a record: stored (relative to an ImageContents
    // folder, `\` separators) or resolved to paths on the disk.
    struct Paths {
        std::string original;
        std::string thumbnail;
        std::string editThumbnail;
    };

    // One use more, or one less while there is any; false when no record
    // has the id.
    virtual bool ChangeUseCount(const std::string& id, bool add) = 0;
    // The record's names as stored, or, with `resolved`, made paths inside
    // the record's own folder (kUnresolved when a name cannot be).
    virtual Lookup GetImagePaths(const std::string& id, bool resolved, Paths* out) = 0;

protected:
    ~ImageRecordServices() = default;
};
