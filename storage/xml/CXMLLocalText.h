#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <string>

// A UTF-16 text of the DOM as a program text (UTF-8), held for as long as
// the caller needs it. Constructed from a null pointer it holds null.
class CXMLLocalText {
public:
    explicit CXMLLocalText(const XMLCh* text);

    // Null when constructed from null; valid while this object lives.
    const char* Get() const { return null_ ? nullptr : text_.c_str(); }
    operator const char*() const { return Get(); }
    // Empty when constructed from null.
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    bool null_ = false;
};
