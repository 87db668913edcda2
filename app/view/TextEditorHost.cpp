/*
 * Wraps one text edit widget, a child of the client area, and translates between it and the plain
 * strings, rectangles and result codes its callers use. SetText puts the text in and clears the
 * modified flag, and GetText later reports through that flag whether the user changed anything.
 * Show controls visibility and focus together, and refuses a new text on a page that has no room
 * for one.
 */
#include "app/view/TextEditorHost.h"

#include "app/commands/PageLimitMessage.h"
#include "model/CmdResult.h"
#include "model/geometry/ItemLimits.h"
#include "model/trackers/TrackerCounts.h"

#include "widgets/CFLCtrlEditorText.h"

#include <QFont>
#include <QTextDocument>

#include <algorithm>
#include <new>

namespace {

constexpr int kEditorId = 4000;

std::string WithoutCarriageReturns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

}  // namespace

TextEditorHost::TextEditorHost(QWidget* clientArea, std::function<bool(QSize*)> minimumSize)
    : QObject(clientArea), editor_(new CFLCtrlEditorText(clientArea))
{
    editor_->setObjectName(QStringLiteral("editor-%1").arg(kEditorId));
    // The view draws the frame around the box: the text inside wraps at the
    // text frame's own width.
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->SetMinSizeQuery(std::move(minimumSize));
    editor_->setGeometry(0, 0, 10, 10);
    editor_->hide();
    connect(editor_, &CFLCtrlEditorText::RectChanged, this, &TextEditorHost::resized);
}

void TextEditorHost::SetFlag(bool flag) { editor_->SetEditFlag(flag ? 1 : 0); }

bool TextEditorHost::GetFlag() const { return editor_->EditFlag() != 0; }

// Asked relative to the parent, so the answer does not depend on whether the window itself is on
// screen.
bool TextEditorHost::IsVisible() const { return editor_->isVisibleTo(editor_->parentWidget()); }

bool TextEditorHost::Show(bool show, const ItemArray* items, QWidget* view)
{
    const bool was = IsVisible();
    editor_->setVisible(show);
    if (!show) {
        if (view)
            view->setFocus(Qt::OtherFocusReason);
        return was;
    }
    ItemCounts counts;
    // A failed count is treated as no room, so only an editor that already holds text stays open
    // then.
    const bool roomForText = CountItemsWithLimits(items, &counts) == kCmdOk && ItemLimits::CanAddText(counts.texts);
    if (roomForText || HasText()) {
        editor_->setFocus(Qt::OtherFocusReason);
        return was;
    }
    ShowPageLimitMessage();
    return Show(false, items, view);
}

bool TextEditorHost::HasText() const { return !editor_->document()->isEmpty(); }

int TextEditorHost::GetText(std::string* out) const
{
    try {
        // The copy is finished in a local first, so running out of memory leaves `out` untouched.
        std::string text = WithoutCarriageReturns(editor_->toPlainText().toStdString());
        *out = std::move(text);
    } catch (const std::bad_alloc&) {
        return kCmdOutOfMemory;
    }
    return editor_->document()->isModified() ? kCmdOk : kCmdUnchanged;
}

int TextEditorHost::SetText(const std::string& text)
{
    const QString plain = QString::fromStdString(WithoutCarriageReturns(text));
    editor_->KeepWidthForWrappedText(plain);
    editor_->setPlainText(plain);
    // Sets the baseline for GetText: only later edits make it answer kCmdOk.
    editor_->document()->setModified(false);
    return kCmdEditorTextPut;
}

void TextEditorHost::SetFont(const QFont& font)
{
    editor_->setFont(font);
    editor_->GrowToText();
}

void TextEditorHost::Move(const FlRect& rect)
{
    editor_->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    editor_->update();
}

FlRect TextEditorHost::Rect() const
{
    const QRect r = editor_->geometry();
    // QRect::right() is left + width - 1, so the edges are computed here to mirror Move: left 10
    // and right 110 give width 100 and read back as 110.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
