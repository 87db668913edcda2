#pragma once

class CFLJobController;
class CFLViewServices;
class CommandRouter;

// The view's commands that open the property palettes (Ven&ster menu and the
// view's context menu), bound on the router while this lives. Their
// enabling rules come with the tool-button pane.
class ViewPaletteCommands {
public:
    // The palettes are made for `controller`, which outlives them; the text
    // palette opens through the view, which takes the focus back.
    ViewPaletteCommands(CommandRouter& commands, CFLViewServices& view, CFLJobController& controller);
    ~ViewPaletteCommands();
    ViewPaletteCommands(const ViewPaletteCommands&) = delete;
    ViewPaletteCommands& operator=(const ViewPaletteCommands&) = delete;

private:
    CommandRouter& commands_;
};
