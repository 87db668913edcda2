#pragma once

namespace platform {

// Told, while a picture is drawn from the top down, how many of its rows
// are final, so that they can be used before the rest is drawn.
class RenderedRowsSink {
public:
    virtual ~RenderedRowsSink() = default;

    // Rows 0 .. rows - 1 will not be drawn into again.
    virtual void RowsFinished(int rows) = 0;
};

}  // namespace platform
