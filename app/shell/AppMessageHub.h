#pragma once

#include <QObject>

// The messages the program's own windows send each other without knowing
// one another: one signal per message, on one object for the whole run.
class AppMessageHub : public QObject {
    Q_OBJECT

public:
    static AppMessageHub& Instance();

signals:
    // The photo selection window has closed; the photo groups may have
    // changed.
    void FL_ClosePhotoSelection();
    // A page picture was dropped into a gap of the page list: `gapIndex` 0
    // is before the first page, k + 1 after page k; `draggedPage` is the
    // page dragged, -1 for none.
    void FL_DragEndPageList(int gapIndex, int draggedPage);
    // The page list is asked to show another page; the index is not
    // range-checked.
    void FL_SelchangePageList(int pageIndex);
    // A thumbnail list's selection changed; -1 when it has none.
    void FL_ClicThumbList(int selection);

private:
    AppMessageHub() = default;
};
