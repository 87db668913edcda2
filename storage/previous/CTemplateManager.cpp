/*
 * Walks the old template tree from its root down to page files, using INI files as directories and
 * job files for details. ReadTemplateFolder must have found a root first, since FindIniFile and
 * MakeTemplatePath both refuse an empty one. SelectCategory caches one group: it remembers
 * category, paper and group name, and rebuilds the list through ReadTemplateList and
 * ReadTemplateEntry when one of them changes. Reset drops that key, the list and the thumbnail
 * file together, so they don't describe different groups.
 */
#include "storage/previous/CTemplateManager.h"

#include "common/StoredPath.h"
#include "storage/previous/CPathParts.h"
#include "storage/previous/CPrintProduct.h"
#include "storage/previous/LegacyProfileFile.h"
#include "storage/previous/PreviousFiles.h"
#include "storage/previous/PreviousVersionSettings.h"

#include <QFile>

#include <cstdio>

namespace {

constexpr int kMaxGroups = 20;
constexpr int kMaxTemplates = 999;

struct CategoryFolder {
    int number;
    char letter;
};

constexpr CategoryFolder kCategories[] = {
    {1, 'P'}, {2, 'Q'}, {3, 'R'}, {4, 'S'}, {5, 'T'}, {6, 'U'}, {7, 'V'}, {8, 'W'}, {9, 'X'},
};

// An entry name is outside input; its three path segments must each be a
// plain name, or the template would resolve somewhere else in the tree.
bool IsPlainEntryName(const std::string& name)
{
    // Three characters are the minimum because MakeTemplatePath cuts the letter and the
    // two-character paper folder out of the name itself.
    if (name.size() < 3 || name.find_first_of("/\\:") != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    // The first segment is one character and the second is characters two and three, so "." and
    // ".." are ruled out at exactly those places.
    return name[0] != '.' && name.compare(1, 2, "..") != 0;
}

bool CanOpenForReading(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly);
}

}  // namespace

CTemplateManager::~CTemplateManager()
{
    Reset();
}

std::string CTemplateManager::GetCategoryLetter(int category)
{
    for (const CategoryFolder& entry : kCategories) {
        if (entry.number == category)
            return std::string(1, entry.letter);
    }
    return {};
}

int CTemplateManager::ReadTemplateFolder()
{
    Reset();
    root_.clear();
    return ReadPreviousTemplateRoot(&root_) ? kRootFound : kRootMissing;
}

bool CTemplateManager::FindIniFile(int category, int paperNumber, std::string* out) const
{
    if (root_.empty())
        return false;
    char paper[16];
    // Paper folders have at least two digits: category 1 with paper 18 gives "P\18\TEMPLATE.INI",
    // and paper 5 would give "05".
    std::snprintf(paper, sizeof paper, "%02d", paperNumber);
    // An unknown category has no letter: "\18\TEMPLATE.INI" is refused as it stands.
    const std::string stored = GetCategoryLetter(category) + "\\" + paper + "\\TEMPLATE.INI";
    std::string path;
    if (!StoredPathToNative(root_, stored, &path) || !CPathParts(path).Exists())
        return false;
    *out = path;
    return true;
}

int CTemplateManager::ReadGroupNames(int category, int paperNumber, std::vector<std::string>* names)
{
    names->clear();
    std::string iniPath;
    if (!FindIniFile(category, paperNumber, &iniPath))
        return kIniMissing;
    LegacyProfileFile ini;
    if (!ini.Load(iniPath, GetLegacyCodePage()))
        return kReadError;
    // Numbering must run without gaps: with GROUP_1 and GROUP_3 present but no GROUP_2, the first
    // name alone is returned.
    for (int i = 1; i <= kMaxGroups; ++i) {
        std::string name;
        if (!ini.GetString("GROUPS", "GROUP_" + std::to_string(i), &name) || name.empty())
            break;
        names->push_back(name);
    }
    return kOk;
}

// The list handed out is the manager's own member, so its entries are destroyed by the next change
// of group or Reset; callers must not keep entry pointers across either.
int CTemplateManager::SelectCategory(int category, int paperNumber, const std::string& groupName,
                                     const TemplateList** list)
{
    int result = kOk;
    if (category != category_ || paperNumber != paperNumber_ || groupName != groupName_) {
        // Reset comes before the new key is stored, because it clears the key fields and deletes
        // the thumbnail file of the group being left.
        Reset();
        category_ = category;
        paperNumber_ = paperNumber;
        groupName_ = groupName;
        std::string folder = thumbnailFolder_;
        if (folder.empty() && !GetV1TempFolder(&folder)) {
            result = kThumbnailFileFailed;
        } else {
            thumbnailFile_ = CPathParts(folder, "THUMNAIL.DAT").GetFullPath();
            result = ReadTemplateList();
        }
        // A failure discards the entries read so far and the key as well, so asking for the same
        // group again makes a fresh attempt instead of returning a cached partial list.
        if (result != kOk)
            Reset();
    }
    *list = &list_;
    return result;
}

// Works from the key and thumbnail path that SelectCategory has just set. The first template that
// fails ends the whole read with its code; a missing or empty NO_ entry is the normal end of the
// list.
int CTemplateManager::ReadTemplateList()
{
    std::string iniPath;
    if (!FindIniFile(category_, paperNumber_, &iniPath))
        return kIniMissing;
    LegacyProfileFile ini;
    if (!ini.Load(iniPath, GetLegacyCodePage()))
        return kIniMissing;
    int position = 0;
    for (int i = 1; i <= kMaxTemplates; ++i) {
        std::string name;
        if (!ini.GetString(groupName_, "NO_" + std::to_string(i), &name) || name.empty())
            break;
        std::string folder;
        if (!MakeTemplatePath(name, &folder))
            return kJobFileFailed;
        auto entry = std::make_unique<TemplateEntry>();
        const int code = ReadTemplateEntry(folder, entry.get(), &position);
        if (code != kOk)
            return code;
        entry->name = name;
        list_.push_back(std::move(entry));
    }
    return kOk;
}

// Fills the entry from the job file, then checks that each page file can be opened, so a listed
// template has all its pages readable at that moment.
int CTemplateManager::ReadTemplateEntry(const std::string& folder, TemplateEntry* entry, int* position)
{
    CPrintProduct product(folder);
    const int code = product.ReadJobFile();
    if (code != kOk)
        return code;
    entry->text1 = product.GetText1();
    entry->text2 = product.GetText2();
    entry->text3 = product.GetText3();
    entry->pageCount = product.GetPageCount();

    // The file the list's thumbnails will go to is made now, but not written.
    QFile thumbnails(QString::fromStdString(thumbnailFile_));
    // ReadWrite creates the file when it is absent and does not truncate one that is already
    // there.
    if (!thumbnails.open(QIODevice::ReadWrite))
        return kThumbnailFileFailed;
    for (int page = 1; page <= product.GetPageCount(); ++page) {
        std::string path;
        // A page name may not lead out of its template folder.
        if (!StoredPathToNative(folder, product.GetPage(page)->GetFileName(), &path) || !CanOpenForReading(path))
            return kPageFileMissing;
        // Pages beyond the entry's thumbnail slots get no offset or size, but their files are
        // still checked above.
        if (page <= TemplateEntry::kMaxThumbnailPages) {
            entry->pageOffsets[static_cast<std::size_t>(page - 1)] = *position;
            entry->pageSizes[static_cast<std::size_t>(page - 1)] = 0;
        }
        entry->thumbnailFile = thumbnailFile_;
    }
    return kOk;
}

int CTemplateManager::ReadTemplateJob(const std::string& entryName, CPrintProduct* product)
{
    std::string folder;
    MakeTemplatePath(entryName, &folder);
    // The folder goes into the product first because ReadJobFile takes no path and depends on the
    // one stored there.
    product->SetFolder(folder);
    if (folder.empty()) {
        // Clears the product the way a missing file does.
        product->ReadJobBytes(nullptr, 0);
        return kJobFileFailed;
    }
    return product->ReadJobFile();
}

bool CTemplateManager::MakeTemplatePath(const std::string& entryName, std::string* out) const
{
    out->clear();
    if (root_.empty() || !IsPlainEntryName(entryName))
        return false;
    // The name carries its own location: "P18ABC" becomes "P\18\P18ABC" under the root.
    const std::string stored = entryName.substr(0, 1) + "\\" + entryName.substr(1, 2) + "\\" + entryName;
    return StoredPathToNative(root_, stored, out);
}

// Keeps the root and the chosen thumbnail folder, so another group can be selected straight
// afterwards. The thumbnail path is cleared only after the file has been removed, as it is the
// sole record of what to delete.
void CTemplateManager::Reset()
{
    category_ = 0;
    paperNumber_ = 0;
    groupName_.clear();
    if (!thumbnailFile_.empty()) {
        const CPathParts file(thumbnailFile_);
        if (file.Exists())
            file.Remove();
        thumbnailFile_.clear();
    }
    list_.clear();
}
