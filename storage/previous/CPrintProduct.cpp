/*
 * Loads a previous-version job file: the file is found through the stored folder and read whole,
 * then its fields are parsed in their stored order, ending with the page entries. A read starts
 * from a cleared state and a failed one clears again, so callers see either a complete product or
 * an empty one. The folder itself survives clearing.
 */
#include "storage/previous/CPrintProduct.h"

#include "common/StoredPath.h"
#include "storage/previous/LittleEndianReader.h"
#include "storage/previous/PreviousFiles.h"

#include <utility>

namespace {

constexpr char kJobFileSignature[] = "FOLIMO_JOB_FILE";
constexpr std::int32_t kMaxJobFileVersion = 100;

}  // namespace

CPrintProduct::CPrintProduct(std::string folder)
    : folder_(std::move(folder))
{
}

void CPrintProduct::Clear()
{
    kind_ = 0;
    shortText_.clear();
    layout_.Clear();
    further_.fill(0);
    text1_.clear();
    text2_.clear();
    text3_.clear();
    text4_.clear();
    pages_.clear();
}

// Numbers start at 1. The product keeps ownership, so the pointer dies with the next clear or
// read.
const CPageData* CPrintProduct::GetPage(int number) const
{
    if (number < 1 || number > GetPageCount())
        return nullptr;
    return pages_[static_cast<std::size_t>(number - 1)].get();
}

int CPrintProduct::ReadJobFile()
{
    // Cleared before the file is looked for, so that a missing file does not leave the last job's
    // data.
    Clear();
    std::string path;
    std::vector<std::uint8_t> bytes;
    if (!StoredPathToNative(folder_, "FOLIMO.JOF", &path) || !ReadPreviousFile(path, &bytes))
        return kJobFileFailed;
    return ReadJobBytes(bytes.data(), bytes.size());
}

int CPrintProduct::ReadJobBytes(const void* data, std::size_t size)
{
    Clear();
    LittleEndianReader in(data, size);
    if (Serialize(in))
        return 0;
    Clear();
    return kJobFileFailed;
}

bool CPrintProduct::Serialize(LittleEndianReader& in)
{
    std::string signature;
    std::int32_t version = 0;
    if (!in.ReadText(16, &signature) || signature != kJobFileSignature || !in.ReadInt32(&version)
        || version > kMaxJobFileVersion)
        return false;
    if (!in.ReadInt32(&kind_) || !in.ReadText(8, &shortText_))
        return false;
    for (int i = 0; i < CPageLayoutInfo::kValueCount; ++i) {
        std::int32_t value = 0;
        if (!in.ReadInt32(&value))
            return false;
        // The file's 16 values replace the cleared ones, including the 1s that clearing puts at
        // indexes 2 and 3.
        layout_.SetValue(i, value);
    }
    for (std::int32_t& value : further_) {
        if (!in.ReadInt32(&value))
            return false;
    }
    std::int32_t count = 0;
    if (!in.ReadText(128, &text1_) || !in.ReadText(32, &text2_) || !in.ReadText(128, &text3_)
        || !in.ReadText(256, &text4_) || !in.ReadInt32(&count))
        return false;
    // The count is outside input: the entries must all be there before one is made.
    if (!in.Fits(count, static_cast<std::int64_t>(CPageData::kEntrySize)))
        return false;
    pages_.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto page = std::make_unique<CPageData>();
        // One short entry fails the whole job; ReadJobBytes then clears the pages read so far.
        if (!page->Read(in))
            return false;
        pages_.push_back(std::move(page));
    }
    return true;
}
