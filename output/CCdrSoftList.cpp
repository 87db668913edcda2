#include "output/CCdrSoftList.h"

#include "platform/system/Processes.h"

namespace {

// The display name and the executable's name of each known program, in the
// order they are offered.
struct KnownBurner {
    const char* name;
    const char* executable;
};

constexpr KnownBurner kKnownBurners[] = {
    {"Brasero", "brasero"},
    {"K3b", "k3b"},
    {"Xfburn", "xfburn"},
};

}  // namespace

CCdrSoftList::CCdrSoftList() { DetectInstalled(); }

bool CCdrSoftList::DetectInstalled()
{
    for (const KnownBurner& burner : kKnownBurners) {
        const QString path = platform::Processes::FindOnSearchPath(QString::fromLatin1(burner.executable));
        if (!path.isEmpty() && AddEntry(burner.name, path.toStdString(), std::string()))
            found_ = true;
    }
    return true;
}

const CDRSOFT_INFO* CCdrSoftList::AddEntry(const std::string& name, const std::string& programPath,
                                           const std::string& extra)
{
    if (!platform::Processes::IsProgramFile(QString::fromStdString(programPath)) || IsListed(name, -1))
        return nullptr;
    entries_.push_back(std::make_unique<CDRSOFT_INFO>(CDRSOFT_INFO{name, programPath, extra}));
    return entries_.back().get();
}

bool CCdrSoftList::IsListed(const std::string& name, int skipIndex) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (i != skipIndex && entries_[static_cast<std::size_t>(i)]->name == name)
            return true;
    }
    return false;
}

const CDRSOFT_INFO* CCdrSoftList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? entries_[static_cast<std::size_t>(index)].get() : nullptr;
}
