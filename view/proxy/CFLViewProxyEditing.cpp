// What the window lends editing: text properties, retouch dialogs, clipboard, text editor, scrolling.
#include "view/proxy/CFLViewProxy.h"

#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "platform/gfx/GraphicsTools.h"
#include "model/CurrentPageSource.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "view/text/ClipboardTextFrames.h"
#include "view/imaging/RetouchDialogLauncher.h"

bool CFLViewProxy::ShowTextProperties() { return editor_.ShowTextProperties(); }

// This and the four launchers below share one route and differ only in the Dialog value they pass.
// The answer is whatever Launch returns, and neither the targets nor the command is checked here,
// so a new retouch dialog needs its own enumerator and one more such method.
bool CFLViewProxy::RunBrightnessContrastDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command)
{
    return RetouchDialogLauncher::Launch(RetouchDialogLauncher::Dialog::kBrightnessContrast, targets, command);
}

bool CFLViewProxy::RunCropDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command)
{
    return RetouchDialogLauncher::Launch(RetouchDialogLauncher::Dialog::kCrop, targets, command);
}

bool CFLViewProxy::RunSepiaMonochromeDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command)
{
    return RetouchDialogLauncher::Launch(RetouchDialogLauncher::Dialog::kSepiaMonochrome, targets, command);
}

bool CFLViewProxy::RunSoftEdgeDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command)
{
    return RetouchDialogLauncher::Launch(RetouchDialogLauncher::Dialog::kSoftEdge, targets, command);
}

bool CFLViewProxy::RunTranslateColorDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command)
{
    return RetouchDialogLauncher::Launch(RetouchDialogLauncher::Dialog::kTranslateColor, targets, command);
}

bool CFLViewProxy::IsTextOnClipboard() const { return ClipboardTextFrames::IsTextOnClipboard(); }

int CFLViewProxy::PasteTextItems(std::vector<std::unique_ptr<CFLAbstractTracker>>* out)
{
    // The frames are pasted on the current page and work in its context.
    CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
    // The paste is still attempted without a page source or a current page; the frames then get a
    // null context instead of the page's tracker context.
    return ClipboardTextFrames::PasteTextItems(out, page ? page->GetTrackerContext() : nullptr);
}

short CFLViewProxy::ShowTextEditor(bool show) { return editor_.Show(show); }

bool CFLViewProxy::IsTextEditorVisible() const { return editor_.IsVisible(); }

int CFLViewProxy::GetTextEditorText(std::string* out) { return editor_.GetText(out); }

int CFLViewProxy::SetTextEditorText(const std::string& text) { return editor_.SetText(text); }

int CFLViewProxy::MoveTextEditor(const FlRect& pageRect) { return editor_.Move(pageRect); }

int CFLViewProxy::GetTextEditorRect(FlRect* out) const { return editor_.GetRect(out); }

void CFLViewProxy::SetTextEditorAutoSize(bool autoSize) { editor_.SetAutoSize(autoSize); }

bool CFLViewProxy::GetTextEditorAutoSize() const { return editor_.GetAutoSize(); }

// Goes through GetTextFont, the lookup this class also offers to other callers, so the font rules
// stay with text_ and are not repeated for the editor.
int CFLViewProxy::SetTextEditorFont(CFLItemText* item)
{
    gfx::Font font;
    // When no font can be had for the item, the editor is not touched and keeps the font it had.
    if (!GetTextFont(&font, item))
        return kCmdMissing;
    return editor_.SetFont(font);
}

int CFLViewProxy::GetDefaultTextFrameSize(FlSize* out) const { return editor_.GetDefaultTextFrameSize(out); }

int CFLViewProxy::GetDefaultTextFrameViewSize(FlSize* out) const { return editor_.GetDefaultTextFrameViewSize(out); }

// A null out is ignored silently, and since nothing is returned the caller gets no sign of it.
void CFLViewProxy::GetScrollPosition(FlPoint* out) const
{
    if (out)
        *out = scrolling_.GetScrollPosition();
}

// The delta stays a pointer all the way, so a null one reaches scrolling_ as null and is not
// turned into a zero movement here.
void CFLViewProxy::ScrollBy(const FlPoint& position, const FlPoint* deviceDelta)
{
    scrolling_.ScrollBy(position, deviceDelta);
}

// Unlike GetScrollPosition, this hands the pointer on unchecked and reports through its result, so
// read out only after true.
bool CFLViewProxy::GetCursorScreenPos(FlPoint* out) const
{
    return scrolling_.GetCursorScreenPos(out);
}
