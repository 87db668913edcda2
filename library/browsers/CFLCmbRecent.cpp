/*
 * Keeps two lists behind one combo box, the recent folders and then the fixed ones, and finds an
 * item's folder by its index in that order. InitList fills both lists from the settings and the
 * special folders; AddRecentFolder and DeleteEntry then change only memory and the items.
 * SaveRecentList writes the recent paths back unless they equal the snapshot that RememberStored
 * took at the last load or save. Because lookups go by index, the items have to follow the lists
 * whenever these change.
 */
#include "library/browsers/CFLCmbRecent.h"

#include "common/InstallFolders.h"
#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "platform/files/SpecialFolders.h"

#include <QDir>

#include <algorithm>
#include <string>

namespace {

enum Kind { kPhotos = 0, kClipart = 1, kPageTemplates = 2, kSelectJob = 3, kSelectTemplate = 4 };

// Indexed by Kind, so the order must follow the enum; IsKind guards the index.
const char* const kKeys[] = {"PaletteImage", "PaletteClipart", "PaletteTemplate", "SelectJob", "SelectTemplate"};

bool IsKind(int kind) { return kind >= kPhotos && kind <= kSelectTemplate; }

QString Documents()
{
    return QString::fromStdString(platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents));
}

}  // namespace

CFLCmbRecent::CFLCmbRecent(QWidget* parent) : QComboBox(parent) {}

QString CFLCmbRecent::DisplayText(const QString& path)
{
    // "/home/a/Photos" shows as "Photos"; a path ending in a slash has an empty last section and
    // is shown whole.
    const QString last = path.section(QLatin1Char('/'), -1);
    return last.isEmpty() ? path : last;
}

int CFLCmbRecent::InitList(int kind)
{
    DeleteAllEntries();
    clear();
    loaded_ = true;
    // An unknown kind reads nothing. Gaps are closed up: with only values 0 and 2 filled, they
    // become recent entries 0 and 1.
    for (int i = 0; IsKind(kind) && i < kMaxRecent; ++i) {
        std::string value;
        // A value that cannot be read counts as empty.
        if (!LoadRecentFolder(kind, i, &value) || value.empty())
            continue;
        const QString path = QString::fromStdString(value);
        recent_.push_back({DisplayText(path), path});
        AddItem(recent_.back());
    }
    AddFixedFolders(kind);
    setCurrentIndex(count() > 0 ? 0 : -1);
    // Taken after the gaps are closed, so a gap in the settings does not by itself cause a later
    // write.
    RememberStored(kind);
    return 1;
}

void CFLCmbRecent::RememberStored(int kind)
{
    stored_.clear();
    for (const RecentFolderEntry& entry : recent_)
        stored_.push_back(entry.path);
    storedKind_ = kind;
}

void CFLCmbRecent::AddFixedFolders(int kind)
{
    std::string shipped;
    if (kind == kPageTemplates) {
        const bool found = GetPageTemplateFolder(&shipped);
        AddTemplateFolders(kStringShippedPageTemplates, kStringUserPageTemplates, found, shipped, "Page Template",
                           false);
    } else if (kind == kSelectTemplate) {
        const bool found = GetSetTemplateFolder(&shipped);
        AddTemplateFolders(kStringShippedSetTemplates, kStringUserSetTemplates, found, shipped, "Set Template",
                           true);
    } else if (kind == kPhotos) {
        AddShellFolders();
    }
}

void CFLCmbRecent::AddTemplateFolders(int shippedString, int userString, bool shippedFound,
                                      const std::string& shipped, const char* userSubfolder, bool createUserFolder)
{
    if (shippedFound && !shipped.empty()) {
        fixed_.push_back({LoadString(shippedString), QString::fromStdString(shipped)});
        AddItem(fixed_.back());
    }
    // Without an existing documents folder no user entry is offered, and no folder is created.
    const QString documents = Documents();
    if (documents.isEmpty() || !QDir(documents).exists())
        return;
    const QString user = documents + QStringLiteral("/Folimo2/Template/") + QLatin1String(userSubfolder);
    // Only the set templates create their folder here; the page templates' entry is listed whether
    // or not its folder exists.
    if (createUserFolder)
        QDir().mkpath(user);
    fixed_.push_back({LoadString(userString), user});
    AddItem(fixed_.back());
}

void CFLCmbRecent::AddShellFolders()
{
    using Folder = platform::SpecialFolders::Folder;
    const std::pair<int, Folder> shellFolders[] = {
        {kStringDesktop, Folder::Desktop}, {kStringDocuments, Folder::Documents}, {kStringPictures, Folder::Pictures}};
    for (const auto& [text, folder] : shellFolders) {
        const QString path = QString::fromStdString(platform::SpecialFolders::Path(folder));
        if (!path.isEmpty() && QDir(path).exists())
            fixed_.push_back({LoadString(text), path});
    }
    // The computer's root: the owner shows what lies at the top.
    fixed_.push_back({LoadString(kStringComputer), QString()});
    // The computer entry has an empty path, so GetSelectedFolder answers the same for it as for no
    // selection.
    for (const RecentFolderEntry& entry : fixed_)
        AddItem(entry);
}

void CFLCmbRecent::AddItem(const RecentFolderEntry& entry) { addItem(entry.displayText, entry.path); }

QString CFLCmbRecent::GetSelectedFolder() const
{
    const int index = currentIndex();
    if (index < 0)
        return {};
    const auto i = static_cast<std::size_t>(index);
    if (i < recent_.size())
        return recent_[i].path;
    // With 3 recent and 4 fixed entries, index 4 is fixed entry 1.
    if (i - recent_.size() < fixed_.size())
        return fixed_[i - recent_.size()].path;
    return {};
}

void CFLCmbRecent::AddRecentFolder(int kind, const QString& path)
{
    // Linux names are case-sensitive: only the same path is the same folder.
    const auto same = std::find_if(recent_.begin(), recent_.end(),
                                   [&](const RecentFolderEntry& e) { return e.path == path; });
    if (same != recent_.end())
        recent_.erase(same);
    // A path already listed was erased above, so it moves up instead of appearing twice; a sixth
    // entry pushes out the oldest.
    recent_.insert(recent_.begin(), {DisplayText(path), path});
    if (recent_.size() > kMaxRecent)
        recent_.resize(kMaxRecent);

    clear();
    for (const RecentFolderEntry& entry : recent_)
        AddItem(entry);
    // The template kinds look their fixed folders up again, and AddFixedFolders adds the items
    // itself. The other kinds reuse the fixed entries they have.
    if (kind == kPageTemplates || kind == kSelectTemplate) {
        fixed_.clear();
        AddFixedFolders(kind);
    } else {
        for (const RecentFolderEntry& entry : fixed_)
            AddItem(entry);
    }
    setCurrentIndex(0);
}

void CFLCmbRecent::DeleteEntry(int index)
{
    // Recent entries come first, so one index serves both the list and the items.
    if (index < 0 || static_cast<std::size_t>(index) >= recent_.size())
        return;
    recent_.erase(recent_.begin() + index);
    removeItem(index);
    setCurrentIndex(-1);
}

void CFLCmbRecent::SaveRecentList(int kind)
{
    if (!loaded_ || !IsKind(kind))
        return;
    // Each owner saves its list as it closes, and every write of the
    // settings waits for the disk.
    if (kind == storedKind_ && std::equal(recent_.begin(), recent_.end(), stored_.begin(), stored_.end(),
                                          [](const RecentFolderEntry& entry, const QString& path) {
                                              return entry.path == path;
                                          }))
        return;
    // Old values have to go first: when the list has shrunk from five to three, values 3 and 4
    // would otherwise come back at the next load. Blanked values do as well, since InitList skips
    // empty ones.
    if (kind <= kPageTemplates) {
        DeleteRegKey(platform::RegHive::User, RegKeyPath(kKeys[kind]));
    } else {
        for (int i = 0; i < kMaxRecent; ++i)
            SaveRecentFolder(kind, i, std::string());
    }
    for (std::size_t i = 0; i < recent_.size(); ++i)
        SaveRecentFolder(kind, static_cast<int>(i), recent_[i].path.toStdString());
    RememberStored(kind);
}

void CFLCmbRecent::DeleteAllEntries()
{
    recent_.clear();
    fixed_.clear();
}
