#pragma once

#include "library/browsers/CFLInfoWnd.h"

#include <memory>

class CFLJobController;
class CFLThumbsListCtrl;
class QMouseEvent;

// Holding the right button on a photo, frame or page template of a work
// palette list (types 1, 2 and 4) shows its facts until the button is let
// go, wherever that happens: the list keeps the mouse while the pop-up is
// up. Without an open job the press does nothing.
class ThumbsInfoPopup {
public:
    explicit ThumbsInfoPopup(CFLThumbsListCtrl& list) : list_(list) {}
    ~ThumbsInfoPopup();

    ThumbsInfoPopup(const ThumbsInfoPopup&) = delete;
    ThumbsInfoPopup& operator=(const ThumbsInfoPopup&) = delete;

    // The controller whose open job the palette serves; it reads the page
    // templates' layout files. Without one no job is open.
    void SetController(CFLJobController* controller) { controller_ = controller; }
    bool IsJobOpen() const;

    // A right press on the item at `row` (-1: none) of a palette list: true
    // when the pop-up shows, the list holding the mouse.
    bool Press(int row);
    // The right button let go: removes the pop-up; true when one was up.
    bool Release();
    // The pop-up up now, else null.
    CFLInfoWnd* Shown() const { return shown_.get(); }

    // The facts of the item at `row` as its kind of pop-up; null when there
    // are none to show.
    std::unique_ptr<CFLInfoWnd> Build(int row) const;

private:
    std::unique_ptr<CFLInfoWnd> BuildPhoto(int row) const;
    std::unique_ptr<CFLInfoWnd> BuildTemplateOrFrame(int row) const;
    std::unique_ptr<CFLInfoWnd> BuildPageTemplate(const QString& thumbnail, const QString& name) const;

    CFLThumbsListCtrl& list_;
    CFLJobController* controller_ = nullptr;
    std::unique_ptr<CFLInfoWnd> shown_;
};
