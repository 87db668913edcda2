#pragma once

#include "model/items/CFLAbstractItem.h"

class CFLAbstractCommand;
class TrackerContext;

// The text of a text frame with its style and the line layout that the text
// drawing computes and stores back.
class CFLItemText : public CFLAbstractItem {
public:
    static constexpr std::int16_t kDefaultFontSize = 24;
    static constexpr std::int16_t kMinFontSize = 2;
    static constexpr std::int16_t kMaxFontSize = 1200;

    // The face of new text follows the view of the maker's context; without
    // a context or view the face stays empty until the text is styled or
    // read.
    explicit CFLItemText(const TrackerContext* context = nullptr);
    std::unique_ptr<CFLAbstractItem> Clone() const override;
    // The frame's fill and border first (its frame figure, or the band of
    // curved text), then the text; the text's answer. -20 without view.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;

    // -20 for a null text.
    int SetText(std::unique_ptr<CFLString>& text) override;
    // Null while no text was set.
    int GetText(CFLString** out) override;
    // Takes every field of the style and marks the layout stale.
    int SetTextStyle(TextAttr style) override;
    int GetTextStyle(TextAttr* out) const override;
    void SetTextLayout(std::vector<std::int32_t> layout) override;
    int GetTextLayout(std::vector<std::int32_t>* out) const override;
    void SetLayoutDirty(bool dirty) override;
    bool IsLayoutDirty() const override;

    // The font's height in page units (2540 / 72 per point); 1. A size outside
    // 2..1200 points gives the height of 24 points and 0.
    int GetFontHeight(float* out) const;

    // The command being recorded for this text frame: the undo history sets
    // it (and clears it when it deletes the command), the text drawing reads
    // the command's resize values and clears it.
    // Not owned; never copied.
    CFLAbstractCommand* GetLink() const { return link_; }
    void SetLink(CFLAbstractCommand* command) { link_ = command; }

private:
    CFLItemText(const CFLItemText& other);

    std::unique_ptr<CFLString> text_;
    TextAttr style_;
    // A new or copied text has no layout yet, so it starts stale.
    bool layoutDirty_ = true;
    std::vector<std::int32_t> layout_;
    CFLAbstractCommand* link_ = nullptr;
};
