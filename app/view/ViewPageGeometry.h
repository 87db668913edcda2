#pragma once

#include "view/window/ViewMapping.h"

// Where the page lies in the editing view, as the rulers read it: the maps
// between page and window, valid once a job is laid out, at the screen's
// resolution. The editing view implements it.
class ViewPageGeometry {
public:
    virtual bool IsLayoutValid() const = 0;
    virtual int GetLogPixelsX() const = 0;
    virtual const PageToDeviceMap& GetPageToDeviceMap() const = 0;
    virtual const DeviceToPageMap& GetDeviceToPageMap() const = 0;

protected:
    ~ViewPageGeometry() = default;
};
