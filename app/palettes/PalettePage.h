#pragma once

#include <QWidget>

// What the work palette asks of each of its tab pages: the pages show
// thumbnails and hand over their selection; the palette does the inserting.
class PalettePage : public QWidget {
    Q_OBJECT

public:
    explicit PalettePage(QWidget* parent = nullptr);
    ~PalettePage() override;

    // The page's controls follow whether a job is open.
    virtual void EnableControls(bool enable) = 0;
    // The size slider is enabled only while the thumbnail list holds items.
    virtual void UpdateSlider() = 0;
    // Empties the thumbnail list; `all` also the lists a page keeps beside
    // its first one (the photo page's explorer view).
    virtual void ClearList(bool all) = 0;
    // Removes the selection of the page's folder tree.
    virtual void ClearTreeSelection() = 0;
    // The folder the list shows heads the page's recent-folder list.
    virtual void AddCurrentFolderToRecent() = 0;
    // Renews the marks of the pictures the open job uses.
    virtual void RefreshUsedMarks() = 0;
    // Lays the page's controls out for the palette's size.
    virtual void ResizeControls(int width, int height) = 0;
    // Sizes the visible thumbnail list to the palette.
    virtual void ResizeActiveList() = 0;
    // Stores the page's recent folders and thumbnail size. The program's
    // close asks it while its window still shows; the page's end stores them
    // again, which writes only what changed since.
    virtual void StoreSettings() = 0;

signals:
    // The list's selection changed (also when the page switches to another
    // list); `count` thumbnails are selected now.
    void selectionChanged(int count);
    // A thumbnail was double-clicked: the palette inserts the selection.
    void doubleClicked();
};
