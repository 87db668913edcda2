/*
 * Reads the paper catalogue in two stages. ReadPaperSets sets up the members and starts the base
 * class, which hands the parsed root to MakeItemFromDomTree; that adjusts the limits and collects
 * papers in papers_. Only a successful read moves the collected papers to the caller, while limits
 * are written straight through the caller's pointer. Problems in the content are reported and
 * shorten the result rather than discard it.
 */
#include "storage/CFLXMLPaperSetReader.h"

#include "storage/StorageLog.h"
#include "storage/xml/XMLHelpers.h"

#include <new>
#include <string>
#include <type_traits>

using xercesc::DOMElement;

namespace {

// The limit attribute when it is a positive number that fits an int.
bool ReadLimit(const DOMElement* root, const char* name, std::int32_t* out)
{
    // *out is written only on success, so "0", "-5" or a word leaves the caller's value in place.
    std::string text;
    int value = 0;
    if (!HasXMLAttribute(root, name) || !ReadXMLAttributeText(root, name, &text) ||
        !ParseXMLInt(text, &value) || value <= 0)
        return false;
    *out = value;
    return true;
}

// A minimum and maximum pair: each from the file where usable, and both kept
// as they were when the result would be an empty range.
void ReadLimitPair(const DOMElement* root, const char* minName, const char* maxName,
                   std::int32_t* min, std::int32_t* max)
{
    // Starting from the present values lets a single limit be checked against the caller's other
    // one. With 2032 to 9144 present and only a minimum of 10000 in the file, the pair is refused
    // and stays 2032 to 9144.
    std::int32_t newMin = *min;
    std::int32_t newMax = *max;
    const bool minRead = ReadLimit(root, minName, &newMin);
    const bool maxRead = ReadLimit(root, maxName, &newMax);
    if (newMin > newMax) {
        // Reported only when the file contributed a value; a pair that was already reversed is not
        // the file's doing.
        if (minRead || maxRead)
            ReportStorageProblem(std::string("paperSets.xml: ") + minName + " exceeds " + maxName +
                                 "; the limits are not taken");
        return;
    }
    *min = newMin;
    *max = newMax;
}

// One paper; false when a required value is missing. The unit type may be
// left out (0).
bool ReadPaper(const DOMElement* element, CFLPaperInfo* paper)
{
    // The fields' addresses are handed to ReadXMLChildInt as int pointers, which compiles only
    // while both types are the same.
    static_assert(std::is_same_v<std::int32_t, int>, "the paper fields are read as ints");
    struct Required {
        const char* name;
        std::int32_t CFLPaperInfo::*field;
    };
    // A further required number needs just a row here. The name is text and is read separately at
    // the end.
    constexpr Required kRequired[] = {
        {"paperId", &CFLPaperInfo::paperId},
        {"sizeX", &CFLPaperInfo::sizeX},
        {"sizeY", &CFLPaperInfo::sizeY},
        {"windowsPaperId", &CFLPaperInfo::windowsPaperId},
        {"obdiPaperId", &CFLPaperInfo::obdiPaperId},
        {"printDpi", &CFLPaperInfo::printDpi},
    };
    for (const Required& value : kRequired) {
        // Fields read before the missing one stay filled in; the caller drops the whole paper.
        if (!ReadXMLChildInt(element, value.name, &(paper->*value.field)))
            return false;
    }
    ReadXMLChildInt(element, "unitType", &paper->unitType);
    return ReadXMLChildText(element, "paperName", &paper->paperName);
}

}  // namespace

CFLXMLPaperSetReader::CFLXMLPaperSetReader(const char* fileName, bool namespaces)
    : CXMLReader(fileName, namespaces)
{
}

CFLXMLPaperSetReader::~CFLXMLPaperSetReader() = default;

int CFLXMLPaperSetReader::ReadPaperSets(std::vector<CFLPaperInfo>* papers, PaperLimits* limits)
{
    if (!papers)
        return 0;
    // Leftovers of an earlier call must go, as MakeItemFromDomTree only appends.
    papers_.clear();
    limits_ = limits;
    const int read = Read();
    // Dropped right after the read, so the reader does not hold on to a pointer into the caller's
    // data.
    limits_ = nullptr;
    if (read != kReadOk || papers_.empty()) {
        papers_.clear();
        return 0;
    }
    // The caller's old papers land in papers_ through the swap and are cleared next.
    papers->swap(papers_);
    papers_.clear();
    return 1;
}

int CFLXMLPaperSetReader::MakeItemFromDomTree(DOMElement* root)
{
    if (!root)
        return 0;
    // Done before the papers, so the limits count even when no paper turns out complete.
    if (limits_) {
        ReadLimitPair(root, "widthMin", "widthMax", &limits_->widthMin, &limits_->widthMax);
        ReadLimitPair(root, "heightMin", "heightMax", &limits_->heightMin, &limits_->heightMax);
    }
    try {
        for (const DOMElement* element : FindXMLDescendantElements(root, "paperInfo")) {
            CFLPaperInfo paper;
            if (!ReadPaper(element, &paper)) {
                // Counted from 1: with two papers stored, the message names paper 3.
                ReportStorageProblem("paperSets.xml: paper " + std::to_string(papers_.size() + 1) +
                                     " lacks a required value; the papers after it are not read");
                break;
            }
            papers_.push_back(std::move(paper));
        }
    } catch (const std::bad_alloc&) {
        // The papers collected so far are kept and still make a successful read.
        ReportStorageProblem("paperSets.xml: out of memory; the remaining papers are not read");
    }
    return papers_.empty() ? 0 : 1;
}
