#pragma once

#include "model/CFLAbstractSubject.h"
#include "model/ItemLists.h"
#include "platform/FlGeometry.h"

#include <cstdint>
#include <map>
#include <vector>

class CFLAbstractTracker;
class CFLJobController;
class CFLPageStateObserver;
struct FillAttr;
struct ShadowAttr;
struct StrokeAttr;
struct TextAttr;

// What changed on the current page, as a bit set. Codes 4, 8 and 16 come with
// the command's own 2 (item array) and 1 (selection); a page switch sends 3.
enum PageStateCode : int {
    kPageStateSelection = 1,
    kPageStateItemArray = 2,
    kPageStatePageChanged = kPageStateSelection | kPageStateItemArray,
    kPageStateCommandDone = 4,
    kPageStateUndo = 8,
    kPageStateRedo = 16,
};

// The one subject the job controller owns: the tool windows attach to it and
// hear of every recorded, undone or redone command, selection change and page
// switch, then read the summaries of the selection it keeps.
class CFLPageStateNotify : public CFLAbstractSubject {
public:
    explicit CFLPageStateNotify(const CFLJobController* controller = nullptr);
    // Unbinds the observers still attached.
    ~CFLPageStateNotify() override;

    // Attach, then binds the observer to this subject. Always true.
    virtual bool AttachAndBind(CFLPageStateObserver* observer);
    // Detach; an observer left with no entry is unbound, so that it never
    // reaches this subject again, even once the subject is gone.
    bool Detach(CFLAbstractObserver* observer) override;
    // Rebuilds the lists for the code, then tells every observer. Always 1.
    int RefreshAndNotify(int code);
    // Sorts the current array's items by kind when the code names a selection
    // or array change; false without controller or current array.
    bool RebuildLists(int code);

    // The AND of the selected top-level items' attribute masks; 0 without
    // selection.
    int GetSelectionCapabilities() const { return capabilities_; }
    const ItemLists& GetAllItems() const { return allItems_; }
    const ItemLists& GetSelectedItems() const { return selectedItems_; }

    // Each summary is filled by the first selected item that has the
    // attribute; the answer's bits (AttrChangeMask) name the fields in which
    // the others differ from it.
    int GetSelectionBounds(FlRect* out) const;
    bool GetSelectionTransparency(std::int16_t* out) const;
    int GetSelectionRotateFlip(int* flipH, int* flipV, float* angle) const;
    int GetSelectionShadow(ShadowAttr* out) const;
    int GetSelectionFillStroke(FillAttr* fill, StrokeAttr* stroke) const;
    int GetSelectionTextStyle(TextAttr* out) const;

private:
    void File(CFLAbstractTracker* tracker, bool topLevel);
    // The selected items in summary order: by ascending kind key, then array
    // order.
    std::vector<CFLAbstractTracker*> SelectionInOrder() const;

    const CFLJobController* controller_;
    int capabilities_ = 0;
    bool anySelected_ = false;
    ItemLists allItems_;
    ItemLists selectedItems_;
    // Item kind -> list; 12 and 13 share the guide list.
    std::map<int, ItemLists::Index> listByKind_;
};
