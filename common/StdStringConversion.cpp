/*
 * Converts strings through CodePages with the system code page.
 */
#include "common/StdStringConversion.h"

#include "platform/system/CodePages.h"

using platform::CodePages;

void ToWideString(std::u16string* out, const std::string& text)
{
    // Clearing on failure keeps the caller from reading text that was in *out before.
    if (!CodePages::ToUtf16(text, CodePages::kSystem, CodePages::Unmappable::Substitute, out))
        out->clear();
}

void ToNarrowString(std::string* out, const std::u16string& text)
{
    if (!CodePages::FromUtf16(text, CodePages::kSystem, CodePages::Unmappable::Substitute, out))
        out->clear();
}
