#pragma once

#include "platform/system/CodePages.h"

// Converts NUL-terminated texts between one code page and UTF-16 into buffers
// the caller sizes. Made with no argument it holds the system code page; the
// import of the previous version's files names their legacy code page.
class CCodeTranser {
public:
    CCodeTranser() = default;
    explicit CCodeTranser(unsigned codePage);
    virtual ~CCodeTranser() = default;

    unsigned GetCodePage() const { return codePage_; }

    // Units written including the NUL; 0 when the text does not fit or the
    // code page is not available. Invalid bytes become U+FFFD.
    int ToUnicode(const char* text, char16_t* out, int outChars) const;
    // Bytes written including the NUL; 0 when the text does not fit or the
    // code page is not available. Characters the code page lacks become '?'.
    int ToMultiByte(const char16_t* text, char* out, int outBytes) const;

private:
    unsigned codePage_ = platform::CodePages::kSystem;
};

// The CD drag list keeps its own name for the same converter.
using FlCmnCodeTranser = CCodeTranser;
