#pragma once

#include <functional>
#include <unordered_map>

// The menu commands by id, as the frame, the command classes and the
// application bind them. A command without handler is disabled; a command
// without update rule is enabled while it has a handler. The view's context
// menus ask a command's context-menu rule where it has one, else its menu
// rule. While long work holds the busy scope every command is disabled.
// Reading a rule changes nothing; what a menu does for an item as it
// opens is the item's opening step.
class CommandRouter {
public:
    using Handler = std::function<void()>;
    using Rule = std::function<bool()>;

    // Binds (or rebinds) the handler of `id`, with its enabling rule and,
    // for toggles, the rule that checks the menu item.
    void Bind(int id, Handler handler, Rule enabled = {}, Rule checked = {});
    // The rule of the command in the context menus; nothing for an id
    // without handler. Kept until the command is bound or unbound again.
    void SetContextRule(int id, Rule enabled);
    // What a menu does for the item as it opens, before it reads the item's
    // rule, in a main or pop-up menu and in a context menu. Nothing for an
    // id without handler; kept until the command is bound or unbound again.
    void SetOpeningSteps(int id, Handler menuStep, Handler contextMenuStep);
    void Unbind(int id);

    bool HasHandler(int id) const;
    bool IsEnabled(int id) const;
    bool IsChecked(int id) const;
    bool IsEnabledInContextMenu(int id) const;
    // Runs the item's opening step for a menu, or a context menu, that
    // opens; nothing without one.
    void PrepareForMenu(int id) const;
    void PrepareForContextMenu(int id) const;
    // Runs the handler when the command is enabled; false when it was not run.
    bool Run(int id) const;
    // The same, for a command chosen from a context menu.
    bool RunFromContextMenu(int id) const;

private:
    struct Binding {
        Handler handler;
        Rule enabled;
        Rule checked;
        Rule contextEnabled;
        Handler menuOpening;
        Handler contextMenuOpening;
    };
    const Binding* Find(int id) const;
    bool RunIf(int id, bool enabled) const;

    std::unordered_map<int, Binding> bindings_;
};
