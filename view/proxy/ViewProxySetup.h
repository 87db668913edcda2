#pragma once

#include "platform/FlGeometry.h"

class CFLViewServices;
class PrintColourConverter;
struct DeviceToPageMap;
struct PageToDeviceMap;

// Adapters draw items at this resolution for a page scale of 1, so an output
// of another resolution gets a page scale of kItemDpi / its pixels per inch.
inline constexpr float kItemDpi = 300.0f;

// Which output a view adapter draws for.
enum ViewOutputKind : int {
    kViewOutputScreen = 0,
    kViewOutputPageImage = 1,
    kViewOutputPrinter = 2,
};

// What a view adapter is built from. The screen adapter gets the view's two
// maps and window, the client rectangle {0, 0, width, height}, no high
// quality, editing aids on, no direct drawing and a page scale of
// kItemDpi / the window's logical pixels per inch.
struct ViewProxySetup {
    DeviceToPageMap* viewToPage = nullptr;
    PageToDeviceMap* pageToView = nullptr;
    CFLViewServices* viewWindow = nullptr;
    FlRect clientRect;
    bool highQuality = false;
    bool showEditingAids = true;
    bool drawDirect = false;
    int outputKind = kViewOutputScreen;
    float pageScale = 1.0f;
    bool spreadLineInOutput = false;
    // Printing only: converts each piece before it goes to the printer; the
    // caller keeps it alive while the adapter prints.
    const PrintColourConverter* printColours = nullptr;

    bool HasMaps() const { return viewToPage && pageToView; }
};
