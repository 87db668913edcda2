#include "widgets/CFLCtrlEditorText.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace {

// Extra pixels beyond the measured text, so the caret never touches the edge.
constexpr int kSlack = 10;

}  // namespace

CFLCtrlEditorText::CFLCtrlEditorText(QWidget* parent) : QPlainTextEdit(parent)
{
    // The box grows instead of scrolling, so scroll bars would only steal width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(0);
    connect(this, &QPlainTextEdit::textChanged, this, &CFLCtrlEditorText::GrowToText);
}

int CFLCtrlEditorText::LeftMargin() const
{
    return frameWidth() + viewportMargins().left() + static_cast<int>(document()->documentMargin());
}

int CFLCtrlEditorText::RightMargin() const
{
    return frameWidth() + viewportMargins().right() + static_cast<int>(document()->documentMargin());
}

int CFLCtrlEditorText::WrapWidth(int boxWidth) const
{
    return std::max(1, boxWidth - LeftMargin() - RightMargin());
}

std::vector<int> CFLCtrlEditorText::RowLengths(const QString& line, int boxWidth) const
{
    std::vector<int> lengths;
    QTextLayout layout(line, font());
    QTextOption option;
    option.setWrapMode(wordWrapMode());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(WrapWidth(boxWidth));
        lengths.push_back(row.textLength());
    }
    layout.endLayout();
    return lengths;
}

void CFLCtrlEditorText::KeepWidthForWrappedText(const QString& text)
{
    if (editFlag_ != 1)
        return;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (RowsOf(line, width()) > 1) {
            editFlag_ = 0;
            return;
        }
    }
}

int CFLCtrlEditorText::RowsOf(const QString& line, int boxWidth) const
{
    return std::max<int>(1, static_cast<int>(RowLengths(line, boxWidth).size()));
}

void CFLCtrlEditorText::GrowToText()
{
    const QFontMetrics metrics(font());
    const QStringList lines = toPlainText().split(QLatin1Char('\n'));
    QSize minimum(kFallbackMinSize, kFallbackMinSize);
    if (!minSizeQuery_ || !minSizeQuery_(&minimum))
        minimum = QSize(kFallbackMinSize, kFallbackMinSize);

    int w = -1;
    if (editFlag_ == 1)
        for (const QString& line : lines)
            w = std::max(w, LeftMargin() + metrics.horizontalAdvance(line) + RightMargin() + kSlack);
    bool wider = true;
    if (minimum.width() >= w) {
        w = minimum.width();
        wider = false;
    }
    // The box never shrinks: once its text needs less than its width, it
    // keeps that width and stops following the longest line.
    if (w < width() && wider)
        editFlag_ = 0;
    if (editFlag_ != 1)
        w = width();

    // Rows are counted at the width the box is about to take, so widening
    // does not leave it as tall as the text wrapped in the old width.
    int longest = 0;
    for (const QString& line : lines)
        for (int length : RowLengths(line, w))
            longest = std::max(longest, length);
    int h = -1;
    int sum = 0;
    for (const QString& line : lines) {
        // A line longer than the longest row wraps into at least this many rows.
        const int n = static_cast<int>(line.size());
        const int atLeast = (longest > 0 && n > longest) ? (n - 1) / longest + 1 : 1;
        sum += std::max(RowsOf(line, w), atLeast) * metrics.height();
        h = std::max(h, sum + kSlack);
    }
    h = std::max({h, minimum.height(), height()});

    resize(w, h);
    emit RectChanged(geometry());
}
