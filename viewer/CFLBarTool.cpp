#include "viewer/CFLBarTool.h"

namespace flviewer {

// The state is kept as properties, where the full bar's painting and anyone
// looking from outside read it.
CFLBarTool::CFLBarTool(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("topBar"));
    setFixedHeight(kHeight);
}

void CFLBarTool::ShowCounter(bool show)
{
    setProperty("counterVisible", show);
}

void CFLBarTool::SetCounterText(const QString& text)
{
    setProperty("counterText", text);
}

void CFLBarTool::ShowZoomText(bool show)
{
    setProperty("zoomTextVisible", show);
}

void CFLBarTool::SetZoomText(const QString& text)
{
    setProperty("zoomText", text);
}

void CFLBarTool::SetMarked(bool marked)
{
    setProperty("marked", marked);
}

}  // namespace flviewer
