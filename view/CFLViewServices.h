#pragma once

#include "view/PageImageSaver.h"

// What the engine asks of the page view window. The main view implements it
// and hands itself to the view adapter it builds; the engine reaches the
// window only through this interface, never through a widget.
class CFLViewServices : public PageImageSaver {
public:
    virtual ~CFLViewServices() = default;

    // Back to 100 % zoom with zero scroll sizes, the layout marked invalid;
    // the controller asks for it when it closes the job.
    virtual bool ResetZoom() = 0;
    // The main window's work palette marks again which of its photos the job
    // uses.
    virtual void RefreshPhotoPaletteMarks() = 0;
};
