#pragma once

#include "app/palettes/PhotoPalettePage.h"
#include "widgets/IdleRetry.h"

#include <QTimer>

class CFLDlgPaletteImagesTypeGroup;
class CFLDlgPaletteImagesTypeTree;
class CFLFolderTreeDB;
class CommandRouter;
class WindowFeedback;
class FLCtrlButton;
class JobSession;
class QAction;
class QMenu;
class QSlider;
class QStackedLayout;
class QStackedWidget;

// The work palette's photo tab: the group view or the explorer view, a size
// slider shared by both, the button that opens the photo selection window
// and the two (sharing one place) that pop up the view menu.
class CFLDlgPaletteImages : public PhotoPalettePage {
    Q_OBJECT

public:
    static constexpr int kOpenSelectionButton = 1317;
    static constexpr int kGroupMenuButton = 1315;
    static constexpr int kTreeMenuButton = 1316;
    static constexpr int kGroupViewCommand = 1249;
    static constexpr int kTreeViewCommand = 1250;
    static constexpr int kOpenSelectionCommand = 32780;
    // After the slider's last move the list reloads once.
    static constexpr int kSizeDelayMs = 200;

    // `commands` runs the photo selection command, after which `window`'s
    // tool buttons read their rules again; without them the button stays
    // disabled, without a database both views stay empty. The explorer shows
    // a folder's photos while `session` holds a job (never without one).
    CFLDlgPaletteImages(CFLFolderTreeDB* imageDB, JobSession* session, CommandRouter* commands,
                        WindowFeedback* window, QWidget* parent = nullptr);
    ~CFLDlgPaletteImages() override;

    // PhotoPalettePage.
    int GetViewType() const override { return viewType_; }
    int GetSelectedImages(std::vector<std::string>* paths, std::vector<std::string>* ids, int limit) override;
    int GetSelectedCount() const override;
    void ShowGroupView() override;
    void ShowTreeView() override;
    void ShowAllPhotos() override;

    // PalettePage.
    void EnableControls(bool enable) override;
    void UpdateSlider() override;
    void ClearList(bool all) override;
    void ClearTreeSelection() override;
    void AddCurrentFolderToRecent() override;
    void StoreSettings() override;
    void RefreshUsedMarks() override;
    void ResizeControls(int width, int height) override;
    void ResizeActiveList() override;

    CFLDlgPaletteImagesTypeGroup* GetGroupView() const { return groupView_; }
    CFLDlgPaletteImagesTypeTree* GetTreeView() const { return treeView_; }
    QSlider* GetSlider() const { return slider_; }
    FLCtrlButton* GetButton(int controlId) const;
    QMenu* GetViewMenu() const { return viewMenu_; }
    QAction* GetViewAction(int command) const;
    const QTimer& GetSizeTimer() const { return sizeTimer_; }
    int GetSizeIndex() const { return sizeIndex_; }

private:
    FLCtrlButton* MakeButton(int controlId, int enabledPicture, int disabledPicture, unsigned tooltip);
    void PopUpViewMenu(FLCtrlButton* button);
    void OnOpenSelection();
    void OnSliderMoved(int position);
    void OnSizeTimer();
    // The visible view's selection count, for the palette's photo rules.
    void AnnounceSelection();
    bool CanOpenSelection() const;

    CommandRouter* commands_;
    WindowFeedback* window_;
    int viewType_ = kGroupView;
    int sizeIndex_;
    QStackedWidget* views_;
    CFLDlgPaletteImagesTypeGroup* groupView_;
    CFLDlgPaletteImagesTypeTree* treeView_;
    QSlider* slider_;
    FLCtrlButton* openButton_;
    FLCtrlButton* groupButton_;
    FLCtrlButton* treeButton_;
    QStackedLayout* menuButtonStack_;
    QMenu* viewMenu_;
    QTimer sizeTimer_;
    // A reload asked for while the program is busy runs once it is not.
    IdleRetry sizeRetry_{sizeTimer_};
    // The marks read the job's photo list: asked for while long work has the
    // job, they are refreshed once it has ended.
    QTimer marksTimer_;
    IdleRetry marksRetry_{marksTimer_};
};
