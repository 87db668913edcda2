#include "app/commands/ViewPaletteCommands.h"

#include "app/frame/CommandRouter.h"
#include "app/view/JobInView.h"
#include "dialogs/palettes/CFLDlgPropertyDimensions.h"
#include "dialogs/palettes/CFLDlgPropertyFillStroke.h"
#include "dialogs/palettes/CFLDlgPropertyRotateFlip.h"
#include "dialogs/palettes/CFLDlgPropertyShadow.h"
#include "dialogs/palettes/CFLDlgPropertyTransparency.h"
#include "view/proxy/CFLViewServices.h"

namespace {

constexpr int kCommandPropertyShadow = 32964;
constexpr int kCommandPropertyText = 32965;
constexpr int kCommandPropertyDimensions = 32966;
constexpr int kCommandPropertyFillStroke = 32967;
constexpr int kCommandPropertyRotateFlip = 32968;
constexpr int kCommandPropertyTransparency = 32969;
constexpr int kPaletteCommands[] = {kCommandPropertyShadow,     kCommandPropertyText,
                                    kCommandPropertyDimensions, kCommandPropertyFillStroke,
                                    kCommandPropertyRotateFlip, kCommandPropertyTransparency};

// A palette edits the job's page: without a job it has nothing to show.
bool HasJob() { return ControllerWithJob() != nullptr; }

// A palette shown again refreshes at once: a hidden one may have missed
// nothing, but a new one has never read the selection.
template <typename Palette>
void BindPalette(CommandRouter& commands, int id)
{
    commands.Bind(id, [] { Palette::ShowInstance()->OnNotify(0); }, HasJob);
}

}  // namespace

ViewPaletteCommands::ViewPaletteCommands(CommandRouter& commands, CFLViewServices& view) : commands_(commands)
{
    BindPalette<CFLDlgPropertyShadow>(commands_, kCommandPropertyShadow);
    BindPalette<CFLDlgPropertyDimensions>(commands_, kCommandPropertyDimensions);
    BindPalette<CFLDlgPropertyFillStroke>(commands_, kCommandPropertyFillStroke);
    BindPalette<CFLDlgPropertyRotateFlip>(commands_, kCommandPropertyRotateFlip);
    BindPalette<CFLDlgPropertyTransparency>(commands_, kCommandPropertyTransparency);
    commands_.Bind(kCommandPropertyText, [&view] { view.OnPropertyText(); }, HasJob);
}

ViewPaletteCommands::~ViewPaletteCommands()
{
    for (int id : kPaletteCommands)
        commands_.Unbind(id);
}
