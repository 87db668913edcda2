#pragma once

#include "app/palettes/WorkPaletteButtonRules.h"
#include "app/palettes/WorkPaletteSizing.h"
#include "model/CFLPageStateObserver.h"
#include "platform/FlGeometry.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class CFLBitmapButton;
class CFLJobController;
class CFLWinJobMgr;
class CMainFrame;
class JobSession;
class ClipartPalettePage;
class PalettePage;
class PhotoPalettePage;
class QTabWidget;
class TemplatePalettePage;

// The pane at the right of the main window from which photos, clip art,
// page templates and layout frames go onto the current page: a tab per kind
// and the Insert and Replace buttons, which follow the page and the
// selection. The pages only show thumbnails; the palette turns their
// selection into images and hands them to the job controller, so every road
// in (Insert, a double-click, Replace, a drop) is one undoable step.
//
// The application makes one with the main window; the frame's work-palette
// bar owns it once the frame hosts it (CMainFrame::SetWorkPalette).
class CFLDlgWorkPalette : public QWidget, public WorkPaletteSizing, public CFLPageStateObserver {
    Q_OBJECT

public:
    // Works on `session`'s job and attaches to its controller as an
    // observer; the frame and the session outlive it.
    CFLDlgWorkPalette(CMainFrame* frame, JobSession& session);

    // The tabs' pages, replacing the empty ones; the palette owns them.
    void SetPages(PhotoPalettePage* photos, ClipartPalettePage* cliparts, TemplatePalettePage* templates);
    PhotoPalettePage* GetPhotoPage() const { return photos_; }
    ClipartPalettePage* GetClipartPage() const { return cliparts_; }
    TemplatePalettePage* GetTemplatePage() const { return templates_; }
    int GetActiveTab() const { return activeTab_; }
    QTabWidget* GetTabs() const { return tabs_; }
    CFLBitmapButton* GetInsertButton() const { return insert_; }
    CFLBitmapButton* GetReplaceButton() const { return replace_; }

    // A job was opened or closed: the active photo tab's rules, or both
    // buttons and every page's controls off without job.
    void UpdateButtons();
    void EnableInsertButton(bool enable);
    void EnableReplaceButton(bool enable);
    void UpdateSliders();
    // Every page's recent folders and thumbnail size stored.
    void StoreSettings();
    // Empties the photo group list; `all` every list and the photo tree's
    // selection as well.
    void RefreshPages(bool all);
    void ClearPhotoTreeSelection();

    // 55, 95 or 210 pixels for the size index of a page's slider; 55 for
    // any other index.
    static int GetThumbnailPixels(int sizeIndex);
    // The size index of the largest thumbnails, the slider's end.
    static constexpr int kLargestThumbnailSize = 2;
    // Whether `selected` is the thumbnail inside a page template's ".PTF"
    // folder: that folder holds "<its base name>.TLX" (found whatever the
    // case of its letters), which *tlxPath receives.
    static bool IsPageTemplateFolder(const std::string& selected, std::string* tlxPath);

    void OnInsert();
    void OnReplace();
    // The palette's selection dropped at a page point (page units): true
    // when the insertion ran to its end, false when it stopped early.
    bool OnDropItems(int x, int y);
    void OnTabSelChange(int index);

    // WorkPaletteSizing.
    void ResizePages(int width, int height) override;
    // CFLAbstractObserver: the active tab's rules again.
    void OnNotify(int code) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where Insert, Replace and Drop leave the editor.
    enum class Road { Insert, Replace, Drop };
    // What the template tab's roads came to.
    enum class Outcome { Stopped, Finished };

    PalettePage* Page(int tab) const;
    void ConnectPage(PalettePage* page, int tab);
    // The tab's rules on the buttons, from the page as it stands.
    void ApplyRules(int tab);
    int SelectedThumbnails(int tab) const;
    void ApplyButtons(const WorkPaletteButtons& buttons);

    // The objects every road needs.
    struct RoadStart {
        CFLJobController* controller;
        CFLWinJobMgr* jobMgr;
    };
    // Them, after the controller checked its memory; none, and nothing is
    // done, when one is missing or the frame has no editing view.
    std::optional<RoadStart> Start() const;
    // The edit mode again, the mode buttons repainted, and the focus back in
    // the view after Insert and Replace.
    void Finish(Road road);

    void InsertPhotos(CFLJobController& controller);
    void InsertCliparts(CFLJobController& controller);
    // Clip-art files centred on the point, each at one pixel per 0.1 mm.
    void PlaceCliparts(const std::vector<std::string>& files, FlPoint centre, CFLJobController& controller,
                       Road road);
    void ReplacePhoto(CFLJobController& controller);
    void ReplaceClipart(CFLJobController& controller);
    bool DropPhotos(CFLJobController& controller, int x, int y);
    bool DropCliparts(CFLJobController& controller, int x, int y);
    // The template tab's three roads; Replace always asks before a page
    // template and always replaces a layout frame.
    Outcome PlaceTemplate(Road road, CFLJobController& controller, CFLWinJobMgr& jobMgr);
    // A layout-frame file decoded for the page and added or replaced.
    Outcome PlaceLayoutFrame(const std::string& path, const FlSize& pageSize, bool replace,
                             CFLJobController& controller);
    void ApplyPageTemplate(const std::string& tlxPath, CFLJobController& controller, CFLWinJobMgr& jobMgr);
    // The photo page's visible view after photos went onto the page.
    void RefreshPhotoView();

    CMainFrame* frame_;
    JobSession& session_;
    QTabWidget* tabs_ = nullptr;
    CFLBitmapButton* insert_ = nullptr;
    CFLBitmapButton* replace_ = nullptr;
    // Children of the tab control.
    PhotoPalettePage* photos_ = nullptr;
    ClipartPalettePage* cliparts_ = nullptr;
    TemplatePalettePage* templates_ = nullptr;
    int activeTab_ = kPhotoTab;
};
