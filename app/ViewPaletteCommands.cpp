#include "app/ViewPaletteCommands.h"

#include "app/CommandRouter.h"
#include "dialogs/palettes/CFLDlgPropertyFillStroke.h"
#include "view/CFLViewServices.h"

namespace {

constexpr int kCommandPropertyFillStroke = 32967;
constexpr int kCommandPropertyText = 32965;
constexpr int kCommands[] = {kCommandPropertyFillStroke, kCommandPropertyText};

}  // namespace

void ViewPaletteCommands::Bind(CommandRouter& commands, CFLViewServices& view)
{
    // A palette shown again refreshes at once: a hidden one may have missed
    // nothing, but a new one has never read the selection.
    commands.Bind(kCommandPropertyFillStroke, [] { CFLDlgPropertyFillStroke::ShowInstance()->OnNotify(0); });
    commands.Bind(kCommandPropertyText, [&view] { view.OnPropertyText(); });
}

void ViewPaletteCommands::Unbind(CommandRouter& commands)
{
    for (int id : kCommands)
        commands.Unbind(id);
}
