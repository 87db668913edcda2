#pragma once

#include "app/frame/CommandRouter.h"

class CFLJobController;
class CFLViewServices;
class EditStateReader;
class WindowFeedback;

// The view's editing, arrangement and display commands of the Bewerken,
// Be&werken, Uitlijnen and Weergeven menus and of the alignment and retouch
// popups, bound on the router with the rules of EditCommandRules while this
// lives.
class EditCommands {
public:
    // The commands act on `controller`; `window` is the editing view as the
    // engine sees it; `feedback` the main window the commands report to.
    EditCommands(CommandRouter& commands, const EditStateReader& state, CFLJobController& controller,
                 CFLViewServices& window, WindowFeedback& feedback);
    ~EditCommands();
    EditCommands(const EditCommands&) = delete;
    EditCommands& operator=(const EditCommands&) = delete;

    // Binds `id` with its handler, its menu and context-menu rules, its
    // check rule and its opening steps as EditCommandRules gives them for
    // the state `state` reads.
    static void BindRuled(CommandRouter& commands, const EditStateReader& state, int id,
                          CommandRouter::Handler handler);

private:
    void BindSelectionCommands();
    void BindDisplayCommands();
    void BindRetouchCommands();
    void BindArrangeCommands();

    CommandRouter& commands_;
    const EditStateReader& state_;
    CFLJobController& controller_;
    CFLViewServices& window_;
    WindowFeedback& feedback_;
};
