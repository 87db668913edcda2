#pragma once

#include "library/browsers/OldTemplateNode.h"
#include "storage/previous/CTemplateManager.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

// One listed template of the previous version.
struct OldTemplateEntry {
    std::string name;
    int pages = 0;
    // Where the loader copies the picture its first page keeps.
    std::string thumbnail;
    std::string pageFile;
};

// Reads the templates of one group of the previous version, one at a time,
// with a template manager of its own, so that a worker can do it: the tree,
// the group's list and each template's job file are read from disk.
//
// Threads: one scan belongs to one thread. Every group read makes and
// removes the same thumbnail list file in the temporary folder, so one scan
// of the whole process holds it at a time, from its start to its end.
class OldTemplateScan {
public:
    // Never listed: templates of the previous version that the editor
    // cannot take over.
    static bool IsExcludedTemplate(const std::string& name);

    // Finds the tree and reads the group's list; a node that is no template
    // group, or a tree that is not found, lists nothing. The thumbnails go
    // to `tempFolder`.
    OldTemplateScan(const OldTemplateNode& group, const std::string& tempFolder);

    OldTemplateScan(const OldTemplateScan&) = delete;
    OldTemplateScan& operator=(const OldTemplateScan&) = delete;

    std::size_t Count() const { return list_ ? list_->size() : 0; }
    // The template at that position of the group's list; none for an
    // excluded one, or one whose job file or first page does not read.
    std::optional<OldTemplateEntry> Read(std::size_t index);

private:
    // Declared before the manager: it is released after the manager has
    // removed its file.
    std::unique_lock<std::mutex> thumbnailFile_;
    CTemplateManager templates_;
    const TemplateList* list_ = nullptr;
    std::string tempFolder_;
};
