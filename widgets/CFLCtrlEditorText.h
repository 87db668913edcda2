#pragma once

#include <QPlainTextEdit>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

// The multi-line box the editing view shows over a text frame. It grows to
// its text after every change: as wide as its longest line when the per-edit
// flag asks for it, as high as its rows, never below the view's minimum
// text-frame size nor its own current size. Its text runs from edge to edge,
// as the page draws it in the frame.
class CFLCtrlEditorText : public QPlainTextEdit {
    Q_OBJECT
public:
    // The minimum frame size when the view cannot give one.
    static constexpr int kFallbackMinSize = 10;

    // The minimum text-frame size in pixels, both positive; false when it
    // cannot be had.
    using MinSizeQuery = std::function<bool(QSize*)>;

    explicit CFLCtrlEditorText(QWidget* parent = nullptr);

    // The text frame's auto-size option: 1 lets the box widen with its
    // longest line. Growing clears it once the text needs less than the
    // box's width (the box keeps that width from then on).
    void SetEditFlag(int flag) { editFlag_ = flag; }
    // Before the box takes a text to edit again: when a line of it wraps at
    // the box's width, the text was laid out in a frame narrower than its
    // lines, and the box keeps that width instead of widening.
    void KeepWidthForWrappedText(const QString& text);
    int EditFlag() const { return editFlag_; }

    void SetMinSizeQuery(MinSizeQuery query) { minSizeQuery_ = std::move(query); }

    // Horizontal space beside the text inside the widget: frame, margin and
    // document margin, on one side.
    int LeftMargin() const;
    int RightMargin() const;

    // Rows of a line in a box of that width, as the box lays it out; at
    // least 1.
    int RowsOf(const QString& line, int boxWidth) const;

    // Resizes the box to its text; runs after every change of the text.
    void GrowToText();

signals:
    // The box took a new size (its place in the parent is unchanged); the
    // view moves its frame tracker there.
    void RectChanged(const QRect& geometry);

private:
    // The width lines wrap at in a box of that width, in pixels.
    int WrapWidth(int boxWidth) const;
    // The characters of each row of the line laid out in a box of that width.
    std::vector<int> RowLengths(const QString& line, int boxWidth) const;

    int editFlag_ = 0;
    MinSizeQuery minSizeQuery_;
};
