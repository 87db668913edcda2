/*
 * Keeps one table entry per command id and answers the menus from it. Bind fills an entry, and the
 * context rule and opening steps attach only to one that already has a handler. Queries go through
 * Find, which treats an entry with an empty handler as absent. Run and RunFromContextMenu evaluate
 * their rule afresh before calling the handler, so a menu item drawn earlier cannot start a
 * command that has since become disabled.
 */
#include "app/frame/CommandRouter.h"

#include "common/BusyScope.h"

#include <utility>

void CommandRouter::Bind(int id, Handler handler, Rule enabled, Rule checked)
{
    // Replaces the whole entry, so SetContextRule and SetOpeningSteps must be called after this,
    // and again after each rebinding.
    bindings_[id] = Binding{std::move(handler), std::move(enabled), std::move(checked), {}, {}, {}};
}

void CommandRouter::SetContextRule(int id, Rule enabled)
{
    if (const auto found = bindings_.find(id); found != bindings_.end() && found->second.handler)
        found->second.contextEnabled = std::move(enabled);
}

void CommandRouter::SetOpeningSteps(int id, Handler menuStep, Handler contextMenuStep)
{
    if (const auto found = bindings_.find(id); found != bindings_.end() && found->second.handler) {
        found->second.menuOpening = std::move(menuStep);
        found->second.contextMenuOpening = std::move(contextMenuStep);
    }
}

void CommandRouter::Unbind(int id) { bindings_.erase(id); }

const CommandRouter::Binding* CommandRouter::Find(int id) const
{
    const auto found = bindings_.find(id);
    return found == bindings_.end() || !found->second.handler ? nullptr : &found->second;
}

bool CommandRouter::HasHandler(int id) const { return Find(id) != nullptr; }

bool CommandRouter::IsEnabled(int id) const
{
    // Long work running owns the job and the windows' objects until it ends.
    if (BusyScope::IsBusy())
        return false;
    const Binding* binding = Find(id);
    return binding && (!binding->enabled || binding->enabled());
}

bool CommandRouter::IsChecked(int id) const
{
    // The busy scope is not asked here: a toggle keeps its check mark while long work disables it.
    const Binding* binding = Find(id);
    return binding && binding->checked && binding->checked();
}

bool CommandRouter::IsEnabledInContextMenu(int id) const
{
    if (BusyScope::IsBusy())
        return false;
    const Binding* binding = Find(id);
    // The context rule replaces the menu rule rather than adding to it: with menu rule false and
    // context rule true, Run refuses but RunFromContextMenu runs.
    if (binding && binding->contextEnabled)
        return binding->contextEnabled();
    return IsEnabled(id);
}

void CommandRouter::PrepareForMenu(int id) const
{
    if (const Binding* binding = Find(id); binding && binding->menuOpening)
        binding->menuOpening();
}

void CommandRouter::PrepareForContextMenu(int id) const
{
    if (const Binding* binding = Find(id); binding && binding->contextMenuOpening)
        binding->contextMenuOpening();
}

bool CommandRouter::Run(int id) const { return RunIf(id, IsEnabled(id)); }

bool CommandRouter::RunFromContextMenu(int id) const { return RunIf(id, IsEnabledInContextMenu(id)); }

// Pass only the result of IsEnabled or IsEnabledInContextMenu: true from either means Find had an
// entry, so its pointer is used untested.
bool CommandRouter::RunIf(int id, bool enabled) const
{
    if (!enabled)
        return false;
    // A handler may rebind its own command; run a copy.
    const Handler handler = Find(id)->handler;
    handler();
    return true;
}
