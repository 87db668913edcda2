#pragma once

#include <optional>
#include <string>

namespace platform {

// The system clipboard's text, in Unicode, so no code page comes between.
// Only on the user-interface thread, while the application object lives;
// without one the clipboard holds nothing.
class Clipboard {
public:
    // Whether the clipboard holds text (possibly empty).
    static bool HasText();
    // The clipboard's text up to its first NUL, where a plain-text clipboard
    // of another program ends; nothing when it holds no text.
    static std::optional<std::u16string> GetText();
    // Replaces the clipboard's contents with the text; false without
    // application object.
    static bool SetText(const std::u16string& text);
};

}  // namespace platform
