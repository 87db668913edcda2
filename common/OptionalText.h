#pragma once

#include <optional>
#include <string>

// An owned 8-bit text that may be unset, handed out as the NUL-terminated
// text or NULL.
inline const char* TextOrNull(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}
