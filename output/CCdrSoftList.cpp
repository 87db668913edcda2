/*
 * Fills a list of disc-burning programs while it is constructed. DetectInstalled takes each known
 * program in table order, looks for its executable, works out a display name and passes both to
 * AddEntry, which has the last word on whether the entry is listed.
 */
#include "output/CCdrSoftList.h"

#include "platform/system/DesktopEntry.h"
#include "platform/system/Processes.h"

#include <QLocale>
#include <QStringList>

namespace {

// The fixed display name, the executable's name and the names its desktop
// file goes by (newest first) of each known program, in the order they are
// offered.
struct KnownBurner {
    const char* name;
    const char* executable;
    const char* desktopFiles[3];
};

// A null fills the slot of a program with fewer than three desktop files, and DisplayName skips
// it.
constexpr KnownBurner kKnownBurners[] = {
    {"Brasero", "brasero", {"org.gnome.Brasero.desktop", "brasero.desktop", nullptr}},
    {"K3b", "k3b", {"org.kde.k3b.desktop", "k3b.desktop", "kde4/k3b.desktop"}},
    {"Xfburn", "xfburn", {"org.xfce.xfburn.desktop", "xfburn.desktop", nullptr}},
};

std::string DisplayName(const KnownBurner& burner, const QString& language)
{
    QStringList files;
    for (const char* file : burner.desktopFiles) {
        if (file)
            files << QString::fromLatin1(file);
    }
    const QString desktopFile = platform::DesktopEntry::Locate(files);
    const QString name = desktopFile.isEmpty() ? QString() : platform::DesktopEntry::ReadName(desktopFile, language);
    // The fixed name stands in both when no desktop file is found and when the file yields no
    // name.
    return name.isEmpty() ? std::string(burner.name) : name.toStdString();
}

}  // namespace

CCdrSoftList::CCdrSoftList() : CCdrSoftList(QLocale().name()) {}

CCdrSoftList::CCdrSoftList(const QString& language) { DetectInstalled(language); }

bool CCdrSoftList::DetectInstalled(const QString& language)
{
    for (const KnownBurner& burner : kKnownBurners) {
        const QString path = platform::Processes::FindOnSearchPath(QString::fromLatin1(burner.executable));
        // Two programs that name themselves alike would be one choice in the
        // list: the first keeps it.
        if (!path.isEmpty() && AddEntry(DisplayName(burner, language), path.toStdString(), std::string()))
            found_ = true;
    }
    // Finding nothing is no failure: found_ tells whether an entry was added, and once set it is
    // not cleared.
    return true;
}

const CDRSOFT_INFO* CCdrSoftList::AddEntry(const std::string& name, const std::string& programPath,
                                           const std::string& extra)
{
    if (!platform::Processes::IsProgramFile(QString::fromStdString(programPath)) || IsListed(name, -1))
        return nullptr;
    // Each entry is allocated on its own, so the pointers given out by AddEntry and GetAt stay
    // valid when the vector grows.
    entries_.push_back(std::make_unique<CDRSOFT_INFO>(CDRSOFT_INFO{name, programPath, extra}));
    return entries_.back().get();
}

bool CCdrSoftList::IsListed(const std::string& name, int skipIndex) const
{
    for (int i = 0; i < GetCount(); ++i) {
        // The comparison is exact, so names that differ only in case count as two.
        if (i != skipIndex && entries_[static_cast<std::size_t>(i)]->name == name)
            return true;
    }
    return false;
}

const CDRSOFT_INFO* CCdrSoftList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? entries_[static_cast<std::size_t>(index)].get() : nullptr;
}
