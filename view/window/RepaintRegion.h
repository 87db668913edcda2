#pragma once

#include "platform/FlGeometry.h"

#include <QRegion>

#include <optional>

class CFLViewServices;

// The device pixels of the window waiting to be repainted. Nothing is
// pending until a repaint request or the paint handler starts the region;
// painting the page consumes it.
class RepaintRegion {
public:
    // Starts the region when none is pending and adds what the window system
    // still wants repainted.
    void Start(const CFLViewServices& window);
    // Adds the device rectangle, whichever way its edges run, grown by 5
    // pixels on every side for anti-aliased edges and handles.
    void AddGrown(const FlRect& device);
    // Adds the device rectangle as it is.
    void Add(const FlRect& device);
    // What is pending becomes the polygon alone (even-odd filled).
    void Replace(const QPolygon& polygon);

    // Null while nothing is pending.
    const QRegion* Get() const { return region_ ? &*region_ : nullptr; }
    void Clear() { region_.reset(); }

private:
    QRegion& Pending();

    std::optional<QRegion> region_;
};
