#include "widgets/InputGate.h"

#include <QApplication>
#include <QWidget>

InputGate::InputGate(const QWidget& open)
    : open_(open), modalBefore_(QApplication::activeModalWidget())
{
    qApp->installEventFilter(this);
}

InputGate::~InputGate() { qApp->removeEventFilter(this); }

bool InputGate::IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
        return true;
    default:
        return false;
    }
}

bool InputGate::TakesInput(const QWidget& window) const
{
    // A popup opens only from input the gate let through.
    if (&window == &open_ || &window == QApplication::activePopupWidget())
        return true;
    const QWidget* modal = QApplication::activeModalWidget();
    return &window == modal && modal != modalBefore_;
}

bool InputGate::eventFilter(QObject* receiver, QEvent* event)
{
    // The window system's own windows hand their input on to the widgets,
    // where it is judged.
    if (!IsUserInput(event->type()) || receiver->isWindowType())
        return false;
    // A shortcut goes to an action or a shortcut object owned by a widget.
    for (const QObject* object = receiver; object; object = object->parent()) {
        if (object->isWidgetType())
            return !TakesInput(*static_cast<const QWidget*>(object)->window());
    }
    return true;
}
