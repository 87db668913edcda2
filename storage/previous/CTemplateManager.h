#pragma once

#include "storage/previous/TemplateEntry.h"

#include <memory>
#include <string>
#include <vector>

class CPrintProduct;

using TemplateList = std::vector<std::unique_ptr<TemplateEntry>>;

// Finds the previous version's template tree, lists the groups of a category
// and paper, the templates of one group, and reads a template's job file.
// It writes nothing into the old tree: its thumbnail list file lies in the
// work folder's "V1_TempList".
class CTemplateManager {
public:
    static constexpr int kOk = 0;
    static constexpr int kReadError = 1;
    static constexpr int kPageFileMissing = 8;
    static constexpr int kJobFileFailed = 38;
    static constexpr int kIniMissing = 160;
    static constexpr int kThumbnailFileFailed = 162;
    static constexpr int kRootMissing = 736;
    static constexpr int kRootFound = 1;

    CTemplateManager() = default;
    ~CTemplateManager();

    CTemplateManager(const CTemplateManager&) = delete;
    CTemplateManager& operator=(const CTemplateManager&) = delete;

    // 1 when the tree is recorded in the machine settings, 736 when not.
    int ReadTemplateFolder();
    // The group names of "TEMPLATE.INI" in the category folder: 0; 160 when
    // the file is missing, 1 when it cannot be read (the array is empty then).
    int ReadGroupNames(int category, int paperNumber, std::vector<std::string>* names);
    // The templates of a group. Asking again for the current group reads
    // nothing. The list is handed out whatever the result.
    int SelectCategory(int category, int paperNumber, const std::string& groupName, const TemplateList** list);
    // The template list of a group (category 1 to 6, paper group 18 to 22),
    // as SelectCategory.
    int GetTemplateList(int category, int paperNumber, const std::string& groupName, const TemplateList** list)
    {
        return SelectCategory(category, paperNumber, groupName, list);
    }
    int ReadTemplateJob(const std::string& entryName, CPrintProduct* product);
    // The template folder of an entry: false, and *out empty, for a name
    // that is not a plain name of three or more characters.
    bool MakeTemplatePath(const std::string& entryName, std::string* out) const;
    void Reset();

    // The letter of a category 1 to 9; an empty text for any other number.
    static std::string GetCategoryLetter(int category);
    const std::string& GetTemplateRoot() const { return root_; }
    const std::string& GetThumbnailFile() const { return thumbnailFile_; }
    // The folder the thumbnail list file goes to. Without one, the work
    // folder's "V1_TempList" is found (and made) at each group read, which
    // touches the work folder settings: a worker is given its folder.
    void SetThumbnailFolder(const std::string& folder) { thumbnailFolder_ = folder; }

private:
    bool FindIniFile(int category, int paperNumber, std::string* out) const;
    int ReadTemplateList();
    int ReadTemplateEntry(const std::string& folder, TemplateEntry* entry, int* position);

    std::string root_;
    std::string thumbnailFolder_;
    int category_ = 0;
    int paperNumber_ = 0;
    std::string groupName_;
    std::string thumbnailFile_;
    TemplateList list_;
};
