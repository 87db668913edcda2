#pragma once

#include "model/records/ColorRGB.h"
#include "platform/FlGeometry.h"
#include "storage/items/ItemElements.h"
#include "storage/xml/CXMLAbstractDOMTreeMaker.h"

class CFLAbstractItem;
class CFLAbstractTracker;
class CFLXMLJobPageWriter;

// Base of the writers of one item's `itemInfo` element: the attributes and
// the elements that many kinds share. The concrete writer of each kind
// decides which of them its kind writes and adds its own `propInfo`.
//
// Every value is taken through the tracker's operations; a part whose getter
// fails leaves its element out (or incomplete) and the others are still
// written.
class CFLDOMTreeMakerJobItem : public CXMLAbstractDOMTreeMaker {
public:
    // element: the `itemInfo` the caller created in document.
    CFLDOMTreeMakerJobItem(xercesc::DOMDocument* document, xercesc::DOMElement* element);
    ~CFLDOMTreeMakerJobItem() override;

    // Writes the whole element; nothing without tracker, document or element.
    bool MakeTree() override;
    // Takes the tracker (not owned), then MakeTree.
    virtual bool MakeTreeFromTracker(CFLAbstractTracker* tracker);
    // Takes the write mode (model/FileWriteModes.h), then MakeTreeFromTracker.
    bool MakeTreeWithMode(CFLAbstractTracker* tracker, int mode);

    // The page writer that runs this writer (not owned); its file name gives
    // the page folder, beside which item files are copied.
    virtual CFLXMLJobPageWriter* GetPageWriter() const;
    virtual void SetPageWriter(CFLXMLJobPageWriter* writer);

protected:
    // The elements this kind writes; the others are left out whatever the
    // tracker holds.
    virtual int GetWrittenElements() const = 0;

    // Each adds its element under the item's element; false when it could
    // not be written whole. The base writes the common forms; the property
    // has none.
    virtual bool MakeTreeProperty();
    virtual bool MakeTreeDimensions();
    virtual bool MakeTreeFill();
    virtual bool MakeTreeStroke();
    virtual bool MakeTreeRotate();
    virtual bool MakeTreeFlip();
    virtual bool MakeTreeShadow();
    virtual bool MakeTreeTransparency();

    CFLAbstractTracker* GetTracker() const { return tracker_; }
    int GetWriteMode() const { return mode_; }

    // The element forms that several kinds share; each returns the element
    // it made under parent, or null.

    // `color` with the attributes red, green and blue.
    xercesc::DOMElement* MakeTreeColor(xercesc::DOMElement* parent, const ColorRGB& color) const;
    // `dimensionsInfo` with `topLeft` and `bottomRight`, each with the
    // attributes horizontal and vertical.
    xercesc::DOMElement* MakeTreeDimensionsOf(xercesc::DOMElement* parent, const FlPoint& topLeft,
                                              const FlPoint& bottomRight) const;
    // `rotateInfo` with `degree`, its value in "%f" form.
    xercesc::DOMElement* MakeTreeRotateOf(xercesc::DOMElement* parent, float degrees) const;
    // A child tag with the attribute `value`.
    xercesc::DOMElement* MakeTreeValue(xercesc::DOMElement* parent, const char* tag, int value) const;
    xercesc::DOMElement* MakeTreeValue(xercesc::DOMElement* parent, const char* tag,
                                       const std::string& value) const;

    // The retouch elements of an image item under a `retouchInfo`; each
    // leaves its element out when the item's getter fails.
    bool MakeTreeBrightnessContrast(xercesc::DOMElement* retouchInfo, const CFLAbstractItem& item) const;
    bool MakeTreeCropInfo(xercesc::DOMElement* retouchInfo, const CFLAbstractItem& item) const;
    bool MakeTreeSepiaMono(xercesc::DOMElement* retouchInfo, const CFLAbstractItem& item) const;
    bool MakeTreeSoftEdge(xercesc::DOMElement* retouchInfo, const CFLAbstractItem& item) const;
    bool MakeTreeColorBalance(xercesc::DOMElement* retouchInfo, const CFLAbstractItem& item) const;
    // `cutOut` of the tracker, naming the shape by its file name only.
    bool MakeTreeCutOut(xercesc::DOMElement* retouchInfo) const;

private:
    // `layoutFrmInfo`/`path` naming the file of the layout frame the
    // tracker belongs to; nothing when it belongs to none.
    bool MakeTreeLayoutFrmInfo();

    CFLXMLJobPageWriter* pageWriter_ = nullptr;
    CFLAbstractTracker* tracker_ = nullptr;
    int mode_ = 0;
};
