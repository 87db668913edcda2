/*
 * Keeps the process's paper catalogue and turns user-defined papers into preference text and back.
 * LoadPaperInfo resets the standard list and the limits, reads the catalogue file through the
 * registered storage, then lets LoadCustomPapers parse one preference value per paper. The store
 * functions write the preferences alone, so customPapers shows a stored paper only after
 * LoadCustomPapers has run again.
 */
#include "model/CFLPaperInfoMgr.h"

#include "common/CLocaleNumbers.h"
#include "common/InstallFolders.h"
#include "common/PathStrings.h"
#include "common/Preferences.h"
#include "model/CFLStorageServices.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {

const char kPaperSetsFile[] = "paperSets.xml";
// Not a line break: the two characters '\' and 'n'.
const char kFieldSeparator[] = "\\n";
// Must match kFieldSeparator without its terminating zero: parsing resumes this far past the start
// of each separator found.
constexpr std::size_t kSeparatorLength = 2;
// SetField's cases and the array in FormatCustomPaper must follow the same field order, or stored
// papers read back wrongly.
constexpr int kFieldCount = 7;

std::unique_ptr<CFLPaperInfoMgr>& Instance()
{
    static std::unique_ptr<CFLPaperInfoMgr> instance;
    return instance;
}

// The leading decimal integer of the text, as atoi reads it, but held to
// the int32 range instead of overflowing.
std::int32_t LeadingInteger(const std::string& text)
{
    // Text without leading digits gives 0, and reading stops at a decimal point, so "2100.000000"
    // gives 2100.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

void SetField(CFLPaperInfo& paper, int field, const std::string& text)
{
    switch (field) {
    case 0: paper.SetPaperId(LeadingInteger(text)); break;
    case 1: paper.SetPaperName(text); break;
    case 2: paper.SetSizeX(LeadingInteger(text)); break;
    case 3: paper.SetSizeY(LeadingInteger(text)); break;
    case 4: paper.SetWindowsPaperId(LeadingInteger(text)); break;
    case 5: paper.SetObdiPaperId(LeadingInteger(text)); break;
    default: paper.SetPrintDpi(LeadingInteger(text)); break;
    }
}

// The fields in order up to the first one that is empty or has no separator
// after it; the rest stay 0.
CFLPaperInfo ParseCustomPaper(const std::string& text)
{
    CFLPaperInfo paper;
    std::size_t start = 0;
    for (int field = 0; field < kFieldCount; ++field) {
        const std::size_t end = text.find(kFieldSeparator, start);
        // For "7\nCard\n\n9\n", with the separator's two literal characters, the id ends at 1 and
        // the name at 7; the third search starts and ends at 9, so parsing stops with id 7, name
        // Card and the 9 unread.
        if (end == std::string::npos || end == start)
            break;
        SetField(paper, field, text.substr(start, end - start));
        start = end + kSeparatorLength;
    }
    return paper;
}

std::string FormatCustomPaper(const CFLPaperInfo& paper)
{
    const std::string fields[kFieldCount] = {
        std::to_string(paper.GetPaperId()),
        paper.GetPaperName(),
        FormatFixedNumber(paper.GetSizeX(), 6),
        FormatFixedNumber(paper.GetSizeY(), 6),
        std::to_string(paper.GetWindowsPaperId()),
        std::to_string(paper.GetObdiPaperId()),
        std::to_string(paper.GetPrintDpi()),
    };
    std::string text;
    for (const std::string& field : fields)
        text += field + kFieldSeparator;
    return text;
}

}  // namespace

CFLPaperInfoMgr* CFLPaperInfoMgr::GetInstance()
{
    std::unique_ptr<CFLPaperInfoMgr>& instance = Instance();
    if (!instance) {
        try {
            // The constructor is private, which rules out std::make_unique here.
            instance.reset(new CFLPaperInfoMgr());
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return instance.get();
}

int CFLPaperInfoMgr::DestroyInstance()
{
    std::unique_ptr<CFLPaperInfoMgr>& instance = Instance();
    if (instance) {
        instance->ClearStandardPapers();
        instance->ClearCustomPapers();
        // Pointers handed out earlier dangle from here on; a later GetInstance makes a new, empty
        // catalogue.
        instance.reset();
    }
    return 1;
}

CFLPaperInfoMgr::~CFLPaperInfoMgr() = default;

int CFLPaperInfoMgr::LoadPaperInfo()
{
    ClearStandardPapers();
    limits = PaperLimits();

    std::string folder;
    GetSysFolder(&folder);
    std::string path;
    // Leaving here skips LoadCustomPapers, so customPapers keeps what an earlier load put there.
    if (!CombinePathParts(path, folder, kPaperSetsFile) || !DoesPathExistStd(path))
        return 0;

    int result = 0;
    if (CFLStorageServices* storage = CFLStorageServices::Get()) {
        // Read into locals first, so that a failed read cannot leave a partial list or limits in
        // the members.
        std::vector<CFLPaperInfo> papers;
        PaperLimits read;
        result = storage->ReadPaperSets(path, &papers, &read);
        if (result == 1) {
            standardPapers = std::move(papers);
            limits = read;
        }
    }
    // Reached even when the catalogue could not be read; the result still reports only the
    // catalogue.
    LoadCustomPapers();
    return result;
}

int CFLPaperInfoMgr::LoadCustomPapers()
{
    ClearCustomPapers();
    const int count = GetCustomPaperSizeCount();
    try {
        for (int index = 1; index <= count; ++index) {
            std::string text;
            // A gap hides what follows: with a count of 3 and value 2 empty, only paper 1 is
            // loaded.
            if (!GetCustomPaperSize(index, &text) || text.empty())
                break;
            customPapers.push_back(ParseCustomPaper(text));
        }
    } catch (const std::bad_alloc&) {
        ClearCustomPapers();
        return 0;
    }
    return 1;
}

void CFLPaperInfoMgr::ClearStandardPapers()
{
    standardPapers.clear();
}

void CFLPaperInfoMgr::ClearCustomPapers()
{
    customPapers.clear();
}

bool CFLPaperInfoMgr::StoreCustomPaper(int index, const CFLPaperInfo& paper)
{
    const std::string& name = paper.GetPaperName();
    if (index < 1 || name.empty() || name.find(kFieldSeparator) != std::string::npos)
        return false;
    return SetCustomPaperSize(index, FormatCustomPaper(paper));
}

bool CFLPaperInfoMgr::StoreCustomPaperCount(int count)
{
    return count >= 0 && SetCustomPaperSizeCount(count);
}
