#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <string>
#include <string_view>

// A program text (UTF-8) as the DOM's UTF-16, held for as long as the DOM
// call that needs it: CXMLUniText("paperInfo") goes straight into a DOM
// call. What XML 1.0 cannot hold is left out on the way (XMLTextCodec.h).
// Constructed from a null pointer it holds null.
class CXMLUniText {
public:
    explicit CXMLUniText(const char* text);
    explicit CXMLUniText(std::string_view text);
    explicit CXMLUniText(const std::string& text) : CXMLUniText(std::string_view(text)) {}
    // A text that is UTF-16 already (a CFLString's), filtered the same way.
    explicit CXMLUniText(std::u16string_view text);

    // Null when constructed from null; valid while this object lives.
    const XMLCh* Get() const { return null_ ? nullptr : text_.c_str(); }
    operator const XMLCh*() const { return Get(); }
    const std::u16string& Text() const { return text_; }

private:
    std::u16string text_;
    bool null_ = false;
};
