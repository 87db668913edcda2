/*
 * Gathers the verdict on one information file while a reader takes numbers from it. Attribute and
 * child texts both pass through ReadInt, and a failure goes to Refuse, whose stored reason makes
 * Finish answer false at the end. A reader that passes over a single false result therefore still
 * gets the file refused.
 */
#include "library/database/InfoFileCheck.h"

#include "library/LibraryLog.h"
#include "storage/xml/CXMLReader.h"
#include "storage/xml/XMLHelpers.h"

#include <xercesc/dom/DOMElement.hpp>

#include <charconv>
#include <climits>
#include <cstdint>

bool InfoFileCheck::Refuse(const std::string& reason)
{
    if (reason_.empty())
        reason_ = reason;
    return false;
}

bool InfoFileCheck::Finish(int readResult)
{
    // A reason recorded during the read outlives this one, since Refuse keeps the first.
    if (readResult != CXMLReader::kReadOk)
        return Refuse("the file cannot be read or is not well-formed XML");
    return !IsRefused();
}

std::string InfoFileCheck::ReportRefused(const char* kind, const char* path, const std::string& reason)
{
    const std::string problem = std::string(path) + ": " + reason;
    qCWarning(lcLibrary).noquote() << kind << "refused:" << problem.c_str();
    return problem;
}

bool InfoFileCheck::ReadInt(std::string_view text, const char* what, int* out)
{
    std::size_t start = 0;
    // std::from_chars accepts neither leading white space nor a plus sign, so both are skipped
    // first: "  +12abc" gives 12.
    while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r')))
        ++start;
    if (start < text.size() && text[start] == '+')
        ++start;
    std::int64_t value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // No digits, as in "" or "abc", counts as success with 0.
    if (error == std::errc::invalid_argument) {
        *out = 0;
        return true;
    }
    // Parsing into 64 bits lets 3000000000 arrive whole and fail the range test here; a number too
    // long even for that sets result_out_of_range.
    if (error == std::errc::result_out_of_range || value < INT_MIN || value > INT_MAX)
        return Refuse(std::string(what) + " \"" + std::string(text.substr(0, 40)) + "\" is not a 32-bit number");
    *out = static_cast<int>(value);
    return true;
}

bool InfoFileCheck::ReadAttributeInt(const xercesc::DOMElement* element, const char* name, int* out)
{
    std::string text;
    ReadXMLAttributeText(element, name, &text);
    return ReadInt(text, name, out);
}

bool InfoFileCheck::ReadChildInt(const xercesc::DOMElement* element, const char* name, int* out)
{
    const xercesc::DOMElement* child = FindXMLChildElement(element, name);
    if (!child)
        return true;
    std::string text;
    ReadXMLElementText(child, &text);
    return ReadInt(text, name, out);
}

bool InfoFileCheck::ReadAttributeCount(const xercesc::DOMElement* element, const char* name, int* out)
{
    if (!ReadAttributeInt(element, name, out))
        return false;
    return *out >= 0 || Refuse(std::string(name) + " " + std::to_string(*out) + " is negative");
}
