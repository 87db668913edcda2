#pragma once

#include "model/ItemArray.h"
#include "platform/FlGeometry.h"

#include <QObject>

#include <functional>
#include <string>

class CFLCtrlEditorText;
class QFont;
class QSize;
class QWidget;

// The edit control of the view's in-place text editor: made hidden over the
// view's client area, it holds the text of one text frame while a mode
// edits it. Its text uses LF line breaks inside and out; "changed" is the
// document's modified flag. Rectangles are device pixels of the client area.
class TextEditorHost : public QObject {
    Q_OBJECT

public:
    // `minimumSize` gives the smallest box in pixels, both extents
    // positive; false when it cannot be had.
    TextEditorHost(QWidget* clientArea, std::function<bool(QSize*)> minimumSize);

    CFLCtrlEditorText* Editor() const { return editor_; }
    bool IsVisible() const;
    // Shows or hides the control and answers whether it was visible before.
    // Shown, it takes the focus, unless it is empty (a new text) and the
    // current item array (may be null) holds as many texts as a page may:
    // then the user is told and it is hidden again. Hidden, the focus goes
    // back to `view`.
    bool Show(bool show, const ItemArray* items, QWidget* view);
    bool HasText() const;
    // A copy of the text without any CR: 1 when the user changed it since it
    // was set, -29 unchanged, -16 when the copy cannot be made (`out` is then
    // left as it was).
    int GetText(std::string* out) const;
    // Replaces the text (CRs dropped, so the text reads back the same) and
    // marks it unchanged; answers -28 as every caller expects.
    int SetText(const std::string& text);
    void Move(const FlRect& rect);
    // The text shows in the font, its em in device pixels, as the page draws
    // it; the box grows to the text at that size.
    void SetFont(const QFont& font);
    FlRect Rect() const;
    // The auto-size flag of the text being edited, which the control clears
    // once it stops widening with its text.
    void SetFlag(bool flag);
    bool GetFlag() const;

signals:
    // The control changed its size to fit its text.
    void resized();

private:
    CFLCtrlEditorText* editor_;
};
