#include "support/state/LeftoverCheck.h"

#include <QApplication>
#include <QWidget>

namespace fltest {
namespace {

// A modal window left open takes the input of every window the next case
// shows, and its event loop may still be running.
class ModalWindowCheck : public LeftoverCheck {
public:
    void Before() override { before_ = OpenModal(); }

    std::vector<std::string> LeftBehind() override
    {
        std::vector<std::string> left;
        for (QWidget* window : OpenModal()) {
            if (before_.contains(window))
                continue;
            std::string name = window->metaObject()->className();
            if (!window->objectName().isEmpty())
                name += " " + window->objectName().toStdString();
            if (!window->windowTitle().isEmpty())
                name += " \"" + window->windowTitle().toStdString() + "\"";
            left.push_back("open modal window " + name);
        }
        return left;
    }

private:
    static QList<QWidget*> OpenModal()
    {
        QList<QWidget*> open;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->isModal())
                open.append(window);
        }
        return open;
    }

    QList<QWidget*> before_;
};

const LeftoverCheckRegistration registration("modal", [] { return std::make_unique<ModalWindowCheck>(); });

}  // namespace
}  // namespace fltest
