#include "storage/SaveMarks.h"

#include "platform/files/DiskSync.h"
#include "platform/files/PlainFile.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Names no job entry has.
constexpr const char* kOwnSaveMark = ".folimo-own-save";
constexpr const char* kOldFolderMark = ".folimo-moved-out";

constexpr const char* kOwnSaveText = "Made by a save of the folder beside it; removed once the save is done.\n";
constexpr const char* kOldFolderText = "Moved out of the job's place by the save named here; removed with this folder.\n";
// The line that names the save: this word, a space and the token.
constexpr const char* kTokenWord = "save ";
constexpr std::size_t kTokenBytes = 16;
// A mark this version writes is far smaller: a larger file of its name is
// not one.
constexpr std::size_t kLargestMark = 512;

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool IsToken(const std::string& text)
{
    return text.size() == 2 * kTokenBytes
           && std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The token a mark names; empty for anything that is not a whole mark of
// this version: no plain file, too large, cut short, or without a token.
std::string TokenOf(const std::string& mark)
{
    std::string text;
    bool whole = false;
    if (platform::PlainFile::Read(mark, kLargestMark, &text, &whole) != platform::PlainFile::kOk || !whole)
        return {};
    const std::string word = kTokenWord;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        // A line without its end was cut short.
        if (end == std::string::npos)
            break;
        const std::string line = text.substr(start, end - start);
        if (line.compare(0, word.size(), word) == 0 && IsToken(line.substr(word.size())))
            return line.substr(word.size());
        start = end + 1;
    }
    return {};
}

bool RemoveMark(const std::string& mark)
{
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(mark, ec).type();
    // Anything else of the name is no mark, and is left as it is.
    if (type != fs::file_type::regular && type != fs::file_type::symlink)
        return type != fs::file_type::none;
    return fs::remove(mark, ec) && !ec;
}

}  // namespace

std::string SaveMarks::NewToken()
{
    std::array<std::uint32_t, kTokenBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string token;
    for (const std::uint32_t value : words) {
        for (int shift = 28; shift >= 0; shift -= 4)
            token += kDigits[(value >> shift) & 0xf];
    }
    return token;
}

std::string SaveMarks::OwnSaveMarkIn(const std::string& folder)
{
    return WithoutTrailingSlashes(folder) + "/" + kOwnSaveMark;
}

std::string SaveMarks::OldFolderMarkIn(const std::string& folder)
{
    return WithoutTrailingSlashes(folder) + "/" + kOldFolderMark;
}

bool SaveMarks::MarkStaging(const std::string& staging, const std::string& token)
{
    return platform::PlainFile::Create(OwnSaveMarkIn(staging), kOwnSaveText + (kTokenWord + token) + "\n")
           == platform::PlainFile::kOk;
}

bool SaveMarks::HasOwnSaveMark(const std::string& folder)
{
    return platform::PlainFile::KindOf(OwnSaveMarkIn(folder)) == platform::PlainFile::kOk;
}

bool SaveMarks::MarkOldFolder(const std::string& folder, const std::string& token)
{
    const std::string mark = OldFolderMarkIn(folder);
    if (!RemoveMark(mark)
        || platform::PlainFile::Create(mark, kOldFolderText + (kTokenWord + token) + "\n") != platform::PlainFile::kOk)
        return false;
    platform::DiskSync& sync = platform::DiskSync::Current();
    return sync.SyncFileData(mark) && sync.SyncFolder(WithoutTrailingSlashes(folder));
}

bool SaveMarks::IsOldFolderOf(const std::string& old, const std::string& target)
{
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() != fs::file_type::directory)
        return false;
    const std::string token = TokenOf(OldFolderMarkIn(old));
    return !token.empty() && token == TokenOf(OwnSaveMarkIn(target));
}

bool SaveMarks::IsAnOldFolder(const std::string& folder)
{
    return !TokenOf(OldFolderMarkIn(folder)).empty();
}

bool SaveMarks::RemoveOwnSaveMark(const std::string& folder)
{
    return RemoveMark(OwnSaveMarkIn(folder));
}

bool SaveMarks::RemoveOldFolderMark(const std::string& folder)
{
    return RemoveMark(OldFolderMarkIn(folder));
}

bool SaveMarks::IsMarkName(const std::string& name)
{
    return name == kOwnSaveMark || name == kOldFolderMark;
}
