#include "app/ViewPaletteCommands.h"

#include "app/CommandRouter.h"
#include "dialogs/palettes/CFLDlgPropertyFillStroke.h"

namespace {

constexpr int kCommandPropertyFillStroke = 32967;
constexpr int kCommands[] = {kCommandPropertyFillStroke};

}  // namespace

void ViewPaletteCommands::Bind(CommandRouter& commands)
{
    // A palette shown again refreshes at once: a hidden one may have missed
    // nothing, but a new one has never read the selection.
    commands.Bind(kCommandPropertyFillStroke, [] { CFLDlgPropertyFillStroke::ShowInstance()->OnNotify(0); });
}

void ViewPaletteCommands::Unbind(CommandRouter& commands)
{
    for (int id : kCommands)
        commands.Unbind(id);
}
