#pragma once

#include <QColor>

namespace flviewer {

// The viewer's background behind the pane, the bars and the strip.
inline const QColor kViewerBackground{70, 70, 70};
// The selected cell of the strip.
inline const QColor kViewerSelection{169, 55, 5};

}  // namespace flviewer
