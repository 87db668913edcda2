#pragma once

#include <memory>
#include <string>
#include <vector>

class CFLAbstractTracker;
class CFLTrackerTextFrame;
class TrackerContext;

// Text from the system clipboard as text frames, which a paste places when
// the editor's own clipboard is empty. The frames work in the context of the
// page they are pasted on (null for none), whose view gives new text its
// face.
class ClipboardTextFrames {
public:
    static bool IsTextOnClipboard();
    // `out` is emptied and receives one frame holding the clipboard's text;
    // 1 when it made one, 0 when the clipboard holds no text or an empty one.
    static int PasteTextItems(std::vector<std::unique_ptr<CFLAbstractTracker>>* out, const TrackerContext* context);
    // A default-size frame at the page origin holding the text, its line
    // ends made LF as the in-place editor keeps them; null for an empty text.
    static std::unique_ptr<CFLTrackerTextFrame> CreateTextFrame(const std::u16string& text,
                                                                const TrackerContext* context);
};
