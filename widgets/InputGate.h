#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

class QWidget;

// While one lives, what the user aims at the program (mouse, wheel, keys,
// shortcuts, context menus, drags, tool tips) reaches only one window, and
// the windows opened modal above it meanwhile (a question the work asks);
// aimed at any other window it is dropped before a handler of that window
// sees it. That holds for the modal window the work was started from too:
// with the one window hidden (work that shows no progress), the window
// below stays the active modal window, and its list, buttons and
// keys would otherwise act on what the work is changing. An
// application-wide event filter: input sent straight to a widget is stopped
// as well as input from the window system, and no window needs to ask a
// flag first. Interface thread only.
class InputGate : public QObject {
public:
    // `open` must outlive the gate.
    explicit InputGate(const QWidget& open);
    ~InputGate() override;
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

    static bool IsUserInput(QEvent::Type type);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool TakesInput(const QWidget& window) const;

    const QWidget& open_;
    // The modal window active when the gate was made: it takes no input.
    const QPointer<const QWidget> modalBefore_;
};
