#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

// A small pop-up of facts about the thumbnail under the held right button:
// a row of label and value per fact on a pale yellow ground. It never takes
// the focus or any input, so the list that shows it keeps the mouse and
// removes it at the release. Each kind copies its facts when it is made, so
// nothing it shows can change or go away while it is up.
class CFLInfoWnd : public QWidget {
    Q_OBJECT

public:
    struct Row {
        QString label;
        QString value;
    };

    ~CFLInfoWnd() override;

    // Shows the pop-up beside the item, a rectangle in global coordinates, on
    // the screen that holds the item; false, nothing shown, without a screen.
    bool ShowAt(const QRect& item);
    // Where a pop-up of `size` goes beside `item`: below it when it fits,
    // else above it, else flush with the screen edge where less of it would
    // be cut off; flush with the right edge when it would stick out there.
    // The screen is the one of `screens` that holds the item's centre (or
    // most of it, else the first).
    static QPoint PlaceBeside(const QRect& item, const QSize& size, const QList<QRect>& screens);

    const std::vector<Row>& Rows() const { return rows_; }
    // The value as the row shows it, shortened with "..." to its column.
    QString ShownValue(int row) const;
    // The row height: the font's line height.
    int RowHeight() const { return rowHeight_; }
    int LabelWidth() const { return labelWidth_; }

protected:
    // `labelSpaces` spaces of the font make the label column; the value
    // column ends `valueRight` pixels after the label column's start.
    CFLInfoWnd(std::vector<Row> rows, int labelSpaces, int valueRight, int width);

    void paintEvent(QPaintEvent* event) override;

    static const QString& Missing();

private:
    QRect ValueRect(int row) const;

    std::vector<Row> rows_;
    QFont font_;
    int rowHeight_ = 0;
    int labelWidth_ = 0;
    int valueRight_ = 0;
};
