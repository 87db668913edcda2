#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <string>
#include <string_view>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

// What the readers of the information files take from a file, checked: a
// file that holds something no database of ours writes is refused as a
// whole, with the first reason found.
//
// Numbers read as atol reads them (a missing or non-numeric text is 0), but a
// number that does not fit 32 bits is refused rather than cut.
class InfoFileCheck {
public:
    // Records the reason unless one is recorded already; always false.
    bool Refuse(const std::string& reason);
    bool IsRefused() const { return !reason_.empty(); }
    // The answer of a reader's ReadInto from CXMLReader::Read's result: a
    // file that cannot be parsed is refused too.
    bool Finish(int readResult);
    // Logs the refusal of the file ("Image information file", say) and
    // answers the text the store keeps: the path and the reason.
    static std::string ReportRefused(const char* kind, const char* path, const std::string& reason);
    const std::string& GetReason() const { return reason_; }

    // *out = the number at the start of the text; `what` names it in the
    // reason.
    bool ReadInt(std::string_view text, const char* what, int* out);
    // The same for the attribute's value (0 when it is missing).
    bool ReadAttributeInt(const xercesc::DOMElement* element, const char* name, int* out);
    // The same for the text of the first child element of that name; *out
    // stays as it was when there is none.
    bool ReadChildInt(const xercesc::DOMElement* element, const char* name, int* out);
    // ReadAttributeInt, refusing a negative number.
    bool ReadAttributeCount(const xercesc::DOMElement* element, const char* name, int* out);

private:
    std::string reason_;
};
