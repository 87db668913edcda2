#pragma once

class CommandRouter;

// The view's commands that open the property palettes (Ven&ster menu and the
// view's context menu). Their enabling rules come with the tool-button pane.
class ViewPaletteCommands {
public:
    static void Bind(CommandRouter& commands);
    static void Unbind(CommandRouter& commands);
};
