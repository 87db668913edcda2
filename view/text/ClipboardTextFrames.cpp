/*
 * Turns the system clipboard's text into a text frame that a paste can place. PasteTextItems reads
 * the clipboard and hands the text to CreateTextFrame, which evens out the line ends, puts the
 * text into an item and gives the item to a new tracker. When any step fails, the half-built frame
 * is dropped and the paste answers 0.
 */
#include "view/text/ClipboardTextFrames.h"

#include "common/CFLString.h"
#include "model/items/CFLItemText.h"
#include "platform/system/Clipboard.h"
#include "view/text/DefaultTextFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <optional>

namespace {

std::u16string WithLineFeeds(const std::u16string& text)
{
    std::u16string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR
        // stays in the text.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        kept.push_back(text[i]);
    }
    return kept;
}

}  // namespace

bool ClipboardTextFrames::IsTextOnClipboard() { return platform::Clipboard::HasText(); }

int ClipboardTextFrames::PasteTextItems(std::vector<std::unique_ptr<CFLAbstractTracker>>* out,
                                        const TrackerContext* context)
{
    if (!out)
        return 0;
    // Emptied before the clipboard is read, so a paste that yields nothing leaves no frames from
    // an earlier call behind.
    out->clear();
    const std::optional<std::u16string> text = platform::Clipboard::GetText();
    std::unique_ptr<CFLTrackerTextFrame> frame = text ? CreateTextFrame(*text, context) : nullptr;
    if (!frame)
        return 0;
    out->push_back(std::move(frame));
    return 1;
}

std::unique_ptr<CFLTrackerTextFrame> ClipboardTextFrames::CreateTextFrame(const std::u16string& text,
                                                                          const TrackerContext* context)
{
    // An empty frame would only be deleted again when its editor closes.
    if (text.empty())
        return nullptr;
    auto frame = std::make_unique<CFLTrackerTextFrame>(0, 0, kDefaultTextFrameWidth, kDefaultTextFrameHeight);
    frame->SetContext(context);
    auto item = std::make_unique<CFLItemText>(context);
    auto string = std::make_unique<CFLString>(WithLineFeeds(text));
    if (item->SetText(string) != 1 || frame->SetItem(std::move(item)) != 1)
        return nullptr;
    return frame;
}
