#pragma once

#include <string>

// Wide text of the document model: item texts, font names, image paths handed
// to the drawing code. Lengths and positions count UTF-16 units. The 8-bit
// forms are in the system code page (UTF-8).
class CFLString {
public:
    CFLString() = default;
    CFLString(const char16_t* text);  // NULL gives an empty text
    CFLString(const std::u16string& text);
    CFLString(const CFLString& other) = default;
    // Converted from the system code page; an invalid text gives an empty one.
    explicit CFLString(const char* text);
    virtual ~CFLString() = default;

    CFLString& operator=(const char16_t* text);  // NULL gives an empty text
    CFLString& operator=(const CFLString& other) = default;
    // Converted from the system code page; an invalid text keeps the old one.
    CFLString& operator=(const char* text);

    int GetLength() const;
    bool IsEmpty() const;
    // NUL-terminated; valid until the next change.
    const char16_t* GetBuffer() const;
    bool GetText(const char16_t** out) const;
    const std::u16string& Text() const { return text_; }

    bool operator==(const CFLString& other) const = default;

    // Every occurrence of `find` becomes `replacement`, scanning on after the
    // inserted text, so matches never overlap and an inserted text is never
    // searched again. Answers the count; NULL or empty arguments answer 0.
    int Replace(const char16_t* find, const char16_t* replacement);
    // The same, comparing with simple Unicode case folding.
    int ReplaceNoCase(const char16_t* find, const char16_t* replacement);

    bool ToMultiByte(std::string* out) const;
    static bool MultiByteToWide(const char* text, std::u16string* out);

private:
    template <typename Equal>
    int ReplaceWith(const char16_t* find, const char16_t* replacement, Equal equal);

    std::u16string text_;
};

CFLString operator+(const CFLString& first, const CFLString& second);

// Wide text to the system code page; false when a unit cannot be converted
// (an unpaired surrogate).
bool WideToMultiByteString(const char16_t* text, std::string* out);
