/*
 * Binds one command for each property palette, with a rule that enables it only while there is a
 * job. Five palettes are made and shown by their own class through BindPalette and then told to
 * read the selection; the text palette is opened by the view instead. The handlers and rules keep
 * references to the controller and the view, so both must live until the destructor has unbound
 * the commands.
 */
#include "app/commands/ViewPaletteCommands.h"

#include "app/frame/CommandRouter.h"
#include "dialogs/palettes/CFLDlgPropertyDimensions.h"
#include "dialogs/palettes/CFLDlgPropertyFillStroke.h"
#include "dialogs/palettes/CFLDlgPropertyRotateFlip.h"
#include "dialogs/palettes/CFLDlgPropertyShadow.h"
#include "dialogs/palettes/CFLDlgPropertyTransparency.h"
#include "model/CFLJobController.h"
#include "view/proxy/CFLViewServices.h"

namespace {

constexpr int kCommandPropertyShadow = 32964;
constexpr int kCommandPropertyText = 32965;
constexpr int kCommandPropertyDimensions = 32966;
constexpr int kCommandPropertyFillStroke = 32967;
constexpr int kCommandPropertyRotateFlip = 32968;
constexpr int kCommandPropertyTransparency = 32969;
// The destructor unbinds from this list, so a palette command added to the constructor belongs
// here as well.
constexpr int kPaletteCommands[] = {kCommandPropertyShadow,     kCommandPropertyText,
                                    kCommandPropertyDimensions, kCommandPropertyFillStroke,
                                    kCommandPropertyRotateFlip, kCommandPropertyTransparency};

// A palette edits the job's page: without a job it has nothing to show.
CommandRouter::Rule HasJob(const CFLJobController& controller)
{
    // The job is asked for each time the rule is evaluated, not when the command is bound, so one
    // binding serves as jobs open and close.
    return [&controller] { return controller.HasJob(); };
}

// A palette shown again refreshes at once: a hidden one may have missed
// nothing, but a new one has never read the selection.
template <typename Palette>
void BindPalette(CommandRouter& commands, int id, CFLJobController& controller)
{
    commands.Bind(id, [&controller] { Palette::ShowInstance(controller)->OnNotify(0); }, HasJob(controller));
}

}  // namespace

ViewPaletteCommands::ViewPaletteCommands(CommandRouter& commands, CFLViewServices& view,
                                         CFLJobController& controller)
    : commands_(commands)
{
    BindPalette<CFLDlgPropertyShadow>(commands_, kCommandPropertyShadow, controller);
    BindPalette<CFLDlgPropertyDimensions>(commands_, kCommandPropertyDimensions, controller);
    BindPalette<CFLDlgPropertyFillStroke>(commands_, kCommandPropertyFillStroke, controller);
    BindPalette<CFLDlgPropertyRotateFlip>(commands_, kCommandPropertyRotateFlip, controller);
    BindPalette<CFLDlgPropertyTransparency>(commands_, kCommandPropertyTransparency, controller);
    commands_.Bind(kCommandPropertyText, [&view] { view.OnPropertyText(); }, HasJob(controller));
}

ViewPaletteCommands::~ViewPaletteCommands()
{
    for (int id : kPaletteCommands)
        commands_.Unbind(id);
}
