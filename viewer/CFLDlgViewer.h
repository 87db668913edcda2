#pragma once

#include "viewer/FLViewerApi.h"
#include "viewer/ViewerWorkers.h"

#include <QDialog>
#include <QTimer>

#include <vector>

class QListView;

namespace flviewer {

class CFLBarTool;
class CFLDlgImageView;
class CFLDlgToolButton;
class CFLSlideShowCtrl;
class CFLViewerApp;
class ViewerRequests;
class ViewerStripModel;

// The modal viewer window: the top bar, the image pane and the thumbnail
// strip along the bottom. It turns navigation, zoom and marking into changes
// of the current picture and keeps its placement in the key it shares with
// the editor's photo selection window. Pictures are asked and handed back
// only through the requests object, full pictures of photos and album pages
// on the workers' threads.
class CFLDlgViewer : public QDialog, private ViewerWindowCalls {
    Q_OBJECT
    // For the hosts' tests, which see the window only through Qt: whether
    // every load started has finished and been told to the window.
    Q_PROPERTY(bool loadsAtRest READ LoadsAtRest)

public:
    // Commands of the window, by the numbers the bars and menus send.
    static constexpr int kCmdToggleMark = 32781;
    // Slide-show states.
    enum SlideState { kSlideOff = 0, kSlideStopped = 1, kSlidePaused = 2, kSlidePlaying = 3 };

    CFLDlgViewer(const CFLViewerApp& app, ViewerRequests& requests);
    ~CFLDlgViewer() override;

    // Ends every worker; afterwards no request but the close-time releases
    // goes to the host. Safe to call again.
    void StopWorkers();
    // Stores state 1 and the normal position under the shared key.
    void SavePlacement();

    // The slot that serves the need (request 2 or 3), filled or claimed for
    // a loader when still empty; NULL for an invalid index.
    FLVIEWER_SLOT* GetImageSlot(int index, int request);

    // The check box's mark for the current picture.
    void SetCurrentMarked(bool marked);
    int SlideShowState() const { return slideState_; }
    bool LoadsAtRest() const { return workers_.AtRest(); }

public slots:
    void OnFirst();
    void OnPrevious();
    void OnNext();
    void OnLast();
    void OnZoomIn();
    void OnZoomOut();
    void OnCloseCommand();
    void OnSlideShow();
    void PlaySlideShow();
    void PauseSlideShow();
    void StopSlideShow();
    void OnEndSlideShow();
    void UpdateSlideShowButtons();

    // Enter never closes the viewer; closing always ends as cancelled.
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DisableForLoader() override;
    void LoaderStored(int index, bool enable) override;
    // Failed pictures the pane painted (0x84C): reported < 0 is quiet.
    void OnLoadFailed(int reported);
    // A page has arrived (0x84D).
    void OnLoaderDone();
    void CreateSlideShowBar();
    void EnterSlideShow();
    void OnTimer();
    void SetCurrent(int index);
    void OnInitDialog();
    void ApplyStoredPlacement();
    QRect CalcViewRect() const;
    void LayOut();
    void SelectPicture(int index);
    void ShowSelection();
    void ShowExtendedSelection();
    void ShowSingleSelection();
    std::vector<int> LimitSelection();
    void UpdateStatus();
    void OnListSelChange();
    void OnStripPressed();
    void UpdateCurrentFromSelection();
    void OnContextMenu(const QPoint& position);
    void OnCommand(int command);
    void SetZoomStep(int step);
    void FocusStrip();
    bool IsExtended() const;

    const CFLViewerApp& app_;
    ViewerRequests& requests_;
    CFLBarTool* topBar_;
    CFLDlgToolButton* toolButtons_ = nullptr;
    CFLSlideShowCtrl* slideBar_ = nullptr;
    CFLDlgImageView* pane_;
    QListView* strip_;
    ViewerStripModel* stripModel_;
    int current_ = -1;
    int zoomStep_;
    int lastShown_ = -1;
    int menuEntry_ = -1;
    std::vector<int> selection_;
    // While the low-memory message is open.
    bool messageShown_ = false;
    ViewerWorkers workers_;
    int slideState_ = kSlideOff;
    QTimer* slideTimer_ = nullptr;
    // Ticks of 100 ms the current picture has shown, and how many it shows.
    int ticks_ = 0;
    int slideTicks_;
    // Where the window was before the slide show.
    QRect normalBeforeSlides_;
    QRect frameBeforeSlides_;
    bool maximisedBeforeSlides_ = false;
    // Set while the window changes the strip's selection itself, so that the
    // strip's notice of it does not show the selection a second time.
    bool selecting_ = false;
    // Whether the last mouse press on the strip changed its selection.
    bool pressChangedSelection_ = false;
};

}  // namespace flviewer
