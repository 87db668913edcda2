#pragma once

class CFLJobController;
class CommandRouter;
class ViewDisplay;

// The editing view's zoom commands (32877 in, 32879 out) and the rulers'
// toggle (32833) of the Weergeven menu; the rulers' toggle needs
// `controller`'s job.
class ViewCommands {
public:
    ViewCommands(CommandRouter& commands, ViewDisplay& view, const CFLJobController& controller);
    ~ViewCommands();
    ViewCommands(const ViewCommands&) = delete;
    ViewCommands& operator=(const ViewCommands&) = delete;

private:
    CommandRouter& commands_;
};
