/*
 * Decides from folder names and contents on disk whether a path lies in a stored job or template
 * folder. Each public test hands HasStoredAncestor one StoredKind; that function walks up the path
 * and asks IsStoredFolder at each step, stopping at the first match. Nothing is cached, so an
 * answer holds for the disk as it was at the call.
 */
#include "common/StoredFolderTests.h"

#include "common/PathStrings.h"

#include <QDir>
#include <QString>

#include <cctype>

namespace {

struct StoredKind {
    const char* ending;
    const char* content;
};

constexpr StoredKind kJob = {".JOB", ".JOF"};
constexpr StoredKind kSetTemplate = {".STF", ".TOF"};
constexpr StoredKind kPageTemplate = {".PTF", ".TLX"};

// Folders copied from Windows or made by hand may carry any case; on a
// case-sensitive disk "reis.job" is as much a job folder as "Reis.JOB".
bool EndsIn(const std::string& path, const char* ending)
{
    const std::string tail(ending);
    if (path.size() < tail.size())
        return false;
    const std::size_t start = path.size() - tail.size();
    for (std::size_t i = 0; i < tail.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values, which bytes above 0x7F
        // can be where char is signed.
        if (std::tolower(static_cast<unsigned char>(path[start + i])) != std::tolower(static_cast<unsigned char>(tail[i])))
            return false;
    }
    return true;
}

// QDir's name filters ignore case unless told otherwise.
bool Holds(const std::string& folder, const char* extension)
{
    const QDir dir(QString::fromStdString(folder));
    // AllEntries lists folders as well as files, so a subfolder with the extension also counts as
    // content.
    return !dir.entryList({QStringLiteral("*") + QString::fromLatin1(extension)},
                          QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty();
}

bool IsStoredFolder(const std::string& folder, const StoredKind& kind)
{
    // The name is compared first, so the disk is read just for folders with the right ending.
    return EndsIn(folder, kind.ending) && Holds(folder, kind.content);
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool HasStoredAncestor(const std::string& path, const StoredKind& kind, bool includingItself)
{
    // Without this "/a/x.JOB/" would not end in ".JOB". A lone "/" is kept.
    std::string folder = WithoutTrailingSlashes(path);
    if (folder.empty())
        return false;
    if (includingItself && IsStoredFolder(folder, kind))
        return true;
    while (RemoveFileSpecFromPath(folder)) {
        if (IsStoredFolder(folder, kind))
            return true;
    }
    return false;
}

}  // namespace

bool IsInsideJobFolder(const std::string& path)
{
    return HasStoredAncestor(path, kJob, false);
}

bool IsInsideSetTemplateFolder(const std::string& path)
{
    return HasStoredAncestor(path, kSetTemplate, false);
}

bool IsInsidePageTemplateFolder(const std::string& path)
{
    return HasStoredAncestor(path, kPageTemplate, false);
}

bool IsPageTemplateFolderOrInside(const std::string& path)
{
    return HasStoredAncestor(path, kPageTemplate, true);
}

bool IsInsideJobOrTemplateFolder(const std::string& path)
{
    return IsInsideJobFolder(path) || IsInsideSetTemplateFolder(path) || IsInsidePageTemplateFolder(path);
}

bool IsInJobOrTemplateFolder(const std::string& path)
{
    // A page-template folder itself counts here, whereas a job or set-template folder counts only
    // as an ancestor.
    return IsInsideJobFolder(path) || IsInsideSetTemplateFolder(path) || IsPageTemplateFolderOrInside(path);
}
