#pragma once

#include "viewer/FLViewerApi.h"

#include <QWidget>

#include <vector>

namespace flviewer {

// The image pane: shows the pictures in the given slots side by side, each
// fitted into its share of the pane (a single one into 95 % of it), on the
// viewer's background. It reads the slots at every paint, so a picture the
// host has taken back simply no longer shows. Scrolling, the zoomed view and
// the loading and failure texts come with the full pane; the zoom is kept
// for it.
class CFLDlgImageView : public QWidget {
    Q_OBJECT

public:
    explicit CFLDlgImageView(QWidget* parent);

    void Clear();
    void AddImage(int index, const FLVIEWER_SLOT* slot);
    // The one picture of the single-selection kinds: replaces the one shown.
    void SetImage(int index, const FLVIEWER_SLOT* slot);
    void SetZoom(int percent);
    int Zoom() const { return zoom_; }
    int ShownCount() const { return static_cast<int>(shown_.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Shown {
        int index;
        const FLVIEWER_SLOT* slot;
    };

    void Changed();

    std::vector<Shown> shown_;
    int zoom_ = 100;
};

}  // namespace flviewer
