#include "app/bars/ControlBar.h"

#include <QHBoxLayout>

ControlBar::ControlBar(const QString& title, const char* name, QWidget* parent) : QDockWidget(title, parent)
{
    setObjectName(QString::fromLatin1(name));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget in place of the title bar takes the title bar away.
    // An empty layout gives it a size hint of nothing.
    auto* noTitle = new QWidget(this);
    (new QHBoxLayout(noTitle))->setContentsMargins(0, 0, 0, 0);
    setTitleBarWidget(noTitle);
    setWidget(new QWidget(this));
}

void ControlBar::ResizePane(QSize) {}

void ControlBar::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    // The pane fills the client area; the bar's layout has sized it already.
    const QSize client = widget() ? widget()->size() : QSize();
    if (client.width() > 0 && client.height() > 0)
        ResizePane(client);
}
