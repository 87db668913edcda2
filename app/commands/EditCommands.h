#pragma once

#include "app/frame/CommandRouter.h"

class CFolimoView;
class CMainFrame;

// The view's editing, arrangement and display commands of the Bewerken,
// Be&werken, Uitlijnen and Weergeven menus and of the alignment and retouch
// popups, bound on the frame's router with the rules of EditCommandRules.
class EditCommands {
public:
    static void Bind(CMainFrame& frame, CFolimoView& view);
    static void Unbind(CommandRouter& commands);

    // Binds `id` with its handler, its menu and context-menu rules and its
    // check rule as EditCommandRules gives them for the view's state.
    static void BindRuled(CommandRouter& commands, CFolimoView& view, int id, CommandRouter::Handler handler);
};
