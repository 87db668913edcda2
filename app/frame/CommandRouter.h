#pragma once

#include <functional>
#include <unordered_map>

// The menu commands by id, as the frame, the view and the application bind
// them. A command without handler is disabled; a command without update
// rule is enabled while it has a handler. The view's context menus ask a
// command's context-menu rule where it has one, else its menu rule.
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
    void Unbind(int id);

    bool HasHandler(int id) const;
    bool IsEnabled(int id) const;
    bool IsChecked(int id) const;
    bool IsEnabledInContextMenu(int id) const;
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
    };
    const Binding* Find(int id) const;
    bool RunIf(int id, bool enabled) const;

    std::unordered_map<int, Binding> bindings_;
};
